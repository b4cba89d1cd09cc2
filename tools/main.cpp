// slidehaul-levels: builds, solves, verifies, generates and previews the
// puzzle levels. See tools/README.md.
#include <cstdio>
#include <filesystem>

#include <CLI/CLI.hpp>

#include "tools/LevelCommands.h"

// The subcommands write into one CommandOptions, which is then handed to the function of the
// subcommand that was parsed. Several of them share a field, which works because only one can run
// per call.
int main(int argc, char** argv) {
    tools::CommandOptions o;
    CLI::App cli{"slidehaul-levels: the puzzle levels' text forms, solver, verifier, generator and previews"};
    // Exactly one subcommand must be given; none or two is a parse error.
    cli.require_subcommand(1);
    // This option belongs to the main command, so it is typed before the subcommand's name.
    cli.add_option("--content", o.content_dir, "Content directory (default: the shipped content)");

    CLI::App* build = cli.add_subcommand("build", "Turn text forms (content/Levels) into level scenes and hint assets");
    build->add_option("levels", o.levels, "Text forms or level names (default: every text form)");

    CLI::App* solve = cli.add_subcommand("solve", "Optimal number of moves and one optimal solution of a level");
    // Fills the same `levels` field as build and verify, whereas preview, import and code take one
    // name in `level`.
    solve->add_option("level", o.levels, "Level number, scene name (Level_012, Bonus_Levels/Bonus_01) or text form")->required();

    CLI::App* verify = cli.add_subcommand("verify", "Prove shipped levels good: solvable, budget, solution replay, hint asset");
    // Neither this flag nor a level name is required by the parser, so RunVerify must cope with
    // both, one or neither.
    verify->add_flag("--all", o.all, "Every level of the build order and every bonus level");
    verify->add_option("levels", o.levels, "Levels to verify");
    verify->add_flag("--no-sim", o.no_sim, "Skip the replay through the real scene");

    CLI::App* generate = cli.add_subcommand("generate", "Candidate boards by search, ranked by optimum and dead first moves");
    // The range checks include both ends and run during parsing, so a width of 2 or 10 is refused
    // before RunGenerate starts.
    generate->add_option("--width", o.gen.width, "Board columns")->check(CLI::Range(3, 9));
    generate->add_option("--height", o.gen.height, "Board rows")->check(CLI::Range(3, 9));
    generate->add_option("--objects", o.gen.objects, "Single-cell objects")->check(CLI::Range(1, 6));
    generate->add_option("--long", o.gen.long_objects, "Two-cell objects")->check(CLI::Range(0, 3));
    // The comma splits one argument into several values, and the membership check applies to each
    // of them: "crate,cow" gives two kinds.
    generate->add_option("--long-kinds", o.gen.long_kinds, "Kinds of the two-cell objects in turn: crate (a column), crate-row, cow (a row), horse (a column)")
        ->delimiter(',')
        ->check(CLI::IsMember({"crate", "crate-row", "cow", "horse"}));
    generate->add_option("--goal-width", o.gen.goal_width, "Columns of the truck's goal strip (2 for objects in a row)")->check(CLI::Range(1, 2));
    generate->add_option("--obstacles", o.gen.obstacles, "Breakable obstacles beside the solution's paths")->check(CLI::Range(0, 6));
    generate->add_option("--walls", o.gen.walls, "Wall cells")->check(CLI::Range(0, 20));
    generate->add_option("--holes", o.gen.holes, "Holes")->check(CLI::Range(0, 20));
    generate->add_option("--boards", o.gen.boards, "Random boards to search")->check(CLI::Range(1, 100000));
    generate->add_option("--keep", o.gen.keep, "Candidates to print")->check(CLI::Range(1, 100));
    generate->add_option("--seed", o.gen.seed, "Random seed");
    // The two move limits have no check here and are not compared with each other, so a minimum
    // above the maximum reaches RunGenerate.
    generate->add_option("--min-moves", o.gen.min_moves, "Smallest optimum to keep");
    generate->add_option("--max-moves", o.gen.max_moves, "Largest optimum to keep");
    generate->add_option("--name", o.gen.name, "Name written into the candidates");
    generate->add_option("--area", o.gen.area, "Area written into the candidates");
    generate->add_flag("--bonus", o.gen.bonus, "Bonus board: goals by act_as_goal");

    CLI::App* preview = cli.add_subcommand("preview", "Screenshot of a level through the game's renderer");
    // Positional arguments fill in the order they are declared: first the level, then the picture
    // file.
    preview->add_option("level", o.level, "Level")->required();
    preview->add_option("file", o.png, "PNG file to write")->required();
    preview->add_option("--game", o.game_binary, "The slidehaul executable");

    CLI::App* import = cli.add_subcommand("import", "Print a level scene in the text form (board, pieces, budget, hint solution)");
    import->add_option("level", o.level, "Level")->required();

    CLI::App* code = cli.add_subcommand("code", "The share code of a board, as the game's workshop shows it");
    code->add_option("level", o.level, "Text form or level")->required();

    CLI::App* decode = cli.add_subcommand("decode", "The text form of the board a share code holds");
    // The share code travels in `level`, although it is not a level name.
    decode->add_option("code", o.level, "Share code (groups, case and O/0, I/1 as typed)")->required();

    // The macro returns from main itself when parsing stops: a request for help ends with status
    // 0, a wrong argument with an error status. The lines below see only a complete, checked set
    // of options.
    CLI11_PARSE(cli, argc, argv);
    if (build->parsed()) return tools::RunBuild(o);
    if (solve->parsed()) return tools::RunSolve(o);
    if (verify->parsed()) return tools::RunVerify(o);
    if (generate->parsed()) return tools::RunGenerate(o);
    if (preview->parsed()) return tools::RunPreview(o);
    if (import->parsed()) return tools::RunImport(o);
    if (code->parsed()) return tools::RunCode(o);
    if (decode->parsed()) return tools::RunDecode(o);
    // A successful parse has already returned through one of the lines above. A new subcommand
    // needs its own line there, or it ends here with status 2.
    return 2;
}
