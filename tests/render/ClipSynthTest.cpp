// The synthesised sound clips as a tester hears them: every clip has sound
// in it and none clips; the WAV files they are written to hold exactly the
// samples; every action of a level's player has a clip that exists.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/audio/ClipSynth.h"

using platform::ClipSynth;

namespace {

// Makes a new, empty folder on each call and returns its path; the caller removes it. mkdtemp
// writes the final name over the X characters in place, which is why it is given the string's own
// buffer.
std::filesystem::path TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "clips-XXXXXX").string();
    // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_NE(mkdtemp(tmpl.data()), nullptr);
    return tmpl;
}

// Reads four bytes, lowest first, as WAV headers store them; at + 3 must lie inside the buffer.
// Each goes through unsigned char, since a plain char such as 0xAC may be negative and would fill
// the upper bits with ones. 44 AC 00 00 reads as 0xAC44 = 44100.
uint32_t Read32(const std::vector<char>& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 | static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

// Every string field named "..._sound" (or "clip") anywhere in a document.
void CollectSounds(const nlohmann::json& j, std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            // The length test comes first, so that size() - 6 cannot wrap round for short keys.
            bool sound = key == "clip" || (key.size() > 6 && key.compare(key.size() - 6, 6, "_sound") == 0);
            if (sound && it->is_string()) out[key] = it->get<std::string>();
            // Descends into every value, whether or not its key matched. Strings and numbers fall
            // through both branches and end the recursion.
            CollectSounds(*it, out);
        }
    } else if (j.is_array()) {
        for (const auto& e : j) CollectSounds(e, out);
    }
}

}  // namespace

TEST(ClipSynth, EveryClipIsAudibleAndNeverClips) {
    ASSERT_FALSE(ClipSynth::Names().empty());
    for (const std::string& name : ClipSynth::Names()) {
        const std::vector<int16_t>* s = ClipSynth::Samples(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_GT(s->size(), static_cast<size_t>(ClipSynth::SAMPLE_RATE / 50)) << name << " is shorter than 20 ms";
        double sum = 0;
        int peak = 0, at_limit = 0;
        for (int16_t v : *s) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            if (std::abs(static_cast<int>(v)) >= 32700) ++at_limit;
        }
        // Divided by 32768 so that full scale is 1. The mean level catches a clip that is silent
        // apart from one loud sample, which the peak alone would let through.
        double rms = std::sqrt(sum / static_cast<double>(s->size())) / 32768.0;
        EXPECT_GT(rms, 0.01) << name << " is (nearly) silent";
        EXPECT_GT(peak, 32768 / 8) << name << " never gets loud";
        // 32700 lies just under the largest sample, 32767, so a wave flattened close to the limit
        // is counted too.
        EXPECT_EQ(at_limit, 0) << name << " clips";
    }
}

TEST(ClipSynth, WavFilesHoldTheSamples) {
    std::filesystem::path dir = TempDir() / "sounds";   // made by WriteAll
    std::string error;
    int n = ClipSynth::WriteAll(dir.string(), error);
    // WriteAll returns the number of files written, which must be one for each name.
    ASSERT_EQ(n, static_cast<int>(ClipSynth::Names().size())) << error;
    for (const std::string& name : ClipSynth::Names()) {
        std::ifstream in(dir / (name + ".wav"), std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::vector<int16_t>& s = *ClipSynth::Samples(name);
        // A header of 44 bytes, then two bytes per sample: mono, 16 bits.
        ASSERT_EQ(b.size(), 44 + s.size() * 2) << name;
        EXPECT_EQ(std::string(b.data(), 4), "RIFF");
        EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
        // In this header the sample rate is at byte 24 and the size of the data, in bytes, at byte
        // 40.
        EXPECT_EQ(Read32(b, 24), static_cast<uint32_t>(ClipSynth::SAMPLE_RATE));
        EXPECT_EQ(Read32(b, 40), s.size() * 2);
        size_t mid = s.size() / 2;
        // Puts the low and high byte together, then narrows to get the sign back: 18 FC makes
        // 0xFC18, which is -1000. A sample from the middle would show data that is shifted or has
        // its bytes swapped.
        int16_t back = static_cast<int16_t>(static_cast<unsigned char>(b[44 + mid * 2]) | static_cast<unsigned char>(b[45 + mid * 2]) << 8);
        EXPECT_EQ(back, s[mid]) << name;
    }
    // dir is the inner folder, so its parent is removed to take the temporary folder with it.
    std::filesystem::remove_all(dir.parent_path());
}

TEST(ClipSynth, WritingReportsWhatFailed) {
    std::string error;
    EXPECT_FALSE(ClipSynth::WriteWav("no_such_clip", "/tmp/never.wav", error));
    EXPECT_NE(error.find("no_such_clip"), std::string::npos);
    std::filesystem::path dir = TempDir();
    // The unnamed stream is closed at the end of this statement, so the file exists before
    // WriteAll runs into it.
    std::ofstream(dir / "file") << "x";   // a file where the folder should be
    // A folder cannot be made below a plain file. The answer is then -1, not a count of files.
    EXPECT_EQ(ClipSynth::WriteAll((dir / "file" / "sounds").string(), error), -1);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

TEST(ClipSynth, EveryPlayerActionInALevelHasAClip) {
    std::ifstream in(std::string(SLIDEHAUL_CONTENT_DIR) + "/Levels/LevelFrame.json");
    nlohmann::json frame = nlohmann::json::parse(in);
    std::map<std::string, std::string> sounds;
    CollectSounds(frame, sounds);
    // swipe, land, blocked bump, button, star, coin, win
    for (const char* action : {"slide_sound", "land_sound", "bump_sound", "click_sound", "star_sound", "collect_coin_sound", "win_sound"}) {
        // Stops here when the field is absent; operator[] below would otherwise insert an empty
        // name and report the wrong problem.
        ASSERT_TRUE(sounds.count(action)) << "the level frame names no " << action;
        EXPECT_NE(ClipSynth::Samples(sounds[action]), nullptr) << action << " names the unknown clip " << sounds[action];
    }
    // Covers the remaining fields as well: any sound the frame names must exist, not just those of
    // the seven actions.
    for (const auto& [field, clip] : sounds) EXPECT_NE(ClipSynth::Samples(clip), nullptr) << field << ": " << clip;
}
