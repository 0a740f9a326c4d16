// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool's language: under an English locale its usage, help and refusals hold no Cyrillic
// letter; under a Russian locale and with none they are byte for byte the texts captured in
// tests/tools/language before the tool had any English.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/text_language.h"
#include "tests/tools/run_batch.h"

namespace life {
namespace {

using testing::has_cyrillic;

std::string captured(const std::string& name) {
    std::ifstream in(std::string(LIFE_SOURCE_DIR) + "/tests/tools/language/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The refusal of every file of tests/fixtures/bad, one line each as the tool printed it, the
// folder left out.
std::string refusals(const std::vector<std::string>& locale) {
    const std::string folder = std::string(LIFE_SOURCE_DIR) + "/tests/fixtures/bad/";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    std::string lines;
    for (const std::string& file : files) {
        std::string err = run_batch({folder + file, "1"}, locale).err;
        if (const std::size_t at = err.find(folder); at != std::string::npos)
            err.erase(at, folder.size());
        lines += err;
    }
    return lines;
}

const std::vector<std::vector<std::string>> russian_locales = {
    {}, {"LANG=ru_RU.UTF-8"}, {"LANG=C"}, {"LANGUAGE=en", "LANG=C.UTF-8"}, {"LANG=de_DE.UTF-8"}};
const std::vector<std::vector<std::string>> english_locales = {
    {"LANG=en_US.UTF-8"},
    {"LC_ALL=en_GB.UTF-8", "LANG=ru_RU.UTF-8"},
    {"LANGUAGE=en:ru", "LANG=ru_RU.UTF-8"}};

TEST(BatchLanguage, RussianAndNoLocaleKeepTodaysTexts) {
    for (const auto& locale : russian_locales) {
        const std::string name = locale.empty() ? "none" : locale.back();
        const Outcome help = run_batch({"--help"}, locale);
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_EQ(help.out, captured("batch_help.ru.txt")) << name;
        const Outcome bad = run_batch({"--bogus"}, locale);
        EXPECT_EQ(bad.status, 2) << name;
        EXPECT_EQ(bad.err, captured("batch_error.ru.txt")) << name;
    }
    EXPECT_EQ(refusals({}), captured("batch_refusals.ru.txt"));
    EXPECT_EQ(refusals({"LANG=ru_RU.UTF-8"}), captured("batch_refusals.ru.txt"));
}

TEST(BatchLanguage, EnglishLeavesNoRussian) {
    for (const auto& locale : english_locales) {
        const std::string name = locale.front();
        const Outcome help = run_batch({"--help"}, locale);
        EXPECT_EQ(help.status, 0) << name;
        EXPECT_TRUE(help.out.starts_with("Usage: zhizn-batch ")) << name;
        EXPECT_FALSE(has_cyrillic(help.out)) << help.out;
        EXPECT_GT(help.out.size(), 1000u) << name;
        const Outcome bad = run_batch({"--bogus"}, locale);
        EXPECT_EQ(bad.status, 2) << name;
        EXPECT_TRUE(bad.err.starts_with("Usage: zhizn-batch ")) << bad.err;
        EXPECT_FALSE(has_cyrillic(bad.err)) << bad.err;
    }
    const std::string english = refusals({"LANG=en_US.UTF-8"});
    EXPECT_FALSE(has_cyrillic(english)) << english;
    EXPECT_NE(english.find("zhizn-batch: no_exclamation.rle: RLE: the file ends without the "
                           "closing \"!\"\n"),
              std::string::npos)
        << english;
    EXPECT_NE(english.find("zhizn-batch: empty.cls: Invalid cell size: 0\n"), std::string::npos);
}

}  // namespace
}  // namespace life
