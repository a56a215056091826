// Every input kept for the fuzz targets runs through the same checks in the normal suite: the
// seed corpora in fuzz/corpus/<target>/ and the findings in tests/regression/findings/<target>/,
// one file per input that once made a target fail.
#include "tests/support/checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using triqcheck::Bytes;

namespace {

std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files of both folders for the target, in a stable order.
std::vector<fs::path> Inputs(const std::string& target) {
    std::vector<fs::path> paths;
    for (const fs::path& dir :
         {fs::path(TRIQ_FUZZ_CORPUS) / target, fs::path(TRIQ_FINDINGS) / target})
        if (fs::is_directory(dir))
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file() && entry.path().filename().string()[0] != '.')
                    paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    return paths;
}

template <typename Check> void RunAll(const std::string& target, Check check) {
    const auto paths = Inputs(target);
    ASSERT_FALSE(paths.empty()) << "no inputs for " << target;
    for (const fs::path& path : paths) {
        const auto bytes = ReadBytes(path);
        EXPECT_EQ(check(Bytes(bytes.data(), bytes.size())), "") << path;
    }
}

std::vector<uint8_t> Record(uint32_t claimed, const std::vector<Cell>& entries, bool longForm) {
    std::vector<uint8_t> b;
    auto put = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    if (longForm) {
        put(0xFFFF, 2);
        put(claimed, 4);
    } else {
        put(claimed, 2);
    }
    for (const Cell c : entries) {
        put(static_cast<uint32_t>(c.x), 4);
        put(static_cast<uint32_t>(c.y), 4);
    }
    return b;
}

std::vector<Cell> Game(size_t n) {
    std::vector<Cell> moves;
    for (size_t i = 0; i < n; ++i)
        moves.push_back(i % 7 == 6 ? PASS_CELL
                                   : Cell{int32_t(1 + i % 19), int32_t(1 + i / 19 % 19)});
    return moves;
}

} // namespace

TEST(FuzzInputs, RecordReaderInputsFollowTheReadersRules) {
    RunAll("record_reader", triqcheck::CheckRecordBytes);
    // As the fuzz target does, each again with the block's CRC mended.
    RunAll("record_reader", [](Bytes bytes) {
        const std::vector<uint8_t> mended = triqcheck::WithBlockCheckMended(bytes);
        return triqcheck::CheckRecordBytes(Bytes(mended.data(), mended.size()));
    });
}

TEST(FuzzInputs, TextRecordInputsComeBackTheSame) {
    RunAll("text_record", triqcheck::CheckTextRecordBytes);
}

TEST(FuzzInputs, CommandInputsKeepTheDocumentSound) {
    RunAll("commands", triqcheck::RunCommandBytes);
}

TEST(FuzzInputs, RecoveryInputsRestoreSoundly) {
    RunAll("recovery", triqcheck::CheckRecoveryBytes);
}

// Records too long for the fuzzer's inputs: the short form's largest count, the long form across
// the reader's blocks, a count of four billion over a sound prefix, and 50 MB of random bytes
// behind a count that claims them all.
TEST(FuzzInputs, LongRecordsFollowTheReadersRules) {
    std::vector<uint8_t> random(50u << 20);
    std::mt19937 rng(5);
    for (auto& b : random)
        b = static_cast<uint8_t>(rng());
    random[0] = random[1] = 0xFF;
    random[2] = random[3] = random[4] = random[5] = 0xFF;
    // One sound entry first, so the reader keeps something before the noise.
    const auto sound = Record(0, {{3, 3}}, false);
    std::copy(sound.begin() + 2, sound.end(), random.begin() + 6);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"65534 entries", Record(65534, Game(65534), false)},
        {"65535 entries", Record(65535, Game(65535), true)},
        {"70000 entries", Record(70000, Game(70000), true)},
        {"four billion claimed, 9000 there", Record(0xFFFFFFFF, Game(9000), true)},
        {"50 MB of noise", random},
    };
    for (const Case& c : cases)
        EXPECT_EQ(triqcheck::CheckRecordBytes(Bytes(c.bytes.data(), c.bytes.size())), "") << c.name;
}
