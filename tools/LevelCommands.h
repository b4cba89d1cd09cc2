// The subcommands of slidehaul-levels.
#pragma once

#include <string>
#include <vector>

#include "tools/LevelGenerator.h"

namespace tools {

// One option set serves all the Run functions below; they take it by const reference, so none can
// pass a change on to another through it.
struct CommandOptions {
    std::string content_dir;
    std::vector<std::string> levels;
    bool all = false;
    bool no_sim = false;
    std::string game_binary;
    std::string level;   // preview
    std::string png;
    // Starts with the defaults of GenerateOptions, for example 5 by 5 cells.
    GenerateOptions gen;
};

int RunBuild(const CommandOptions& o);
int RunSolve(const CommandOptions& o);
int RunVerify(const CommandOptions& o);
int RunGenerate(const CommandOptions& o);
int RunPreview(const CommandOptions& o);
int RunImport(const CommandOptions& o);
int RunCode(const CommandOptions& o);
int RunDecode(const CommandOptions& o);

}  // namespace tools
