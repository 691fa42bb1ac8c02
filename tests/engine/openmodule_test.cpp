// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/messages.h"
#include "engine/moduleloader.h"
#include "engine/systemerror.h"

#include "support/fixtures.h"

#include <cerrno>
#include <string>
#include <vector>

namespace kvizor::testing {
namespace {

using kvizor::testing::PrintTo;

using OpenModule = DrillTest;

// With no file selected, only an info message appears. The score field and the random seed are
// untouched.
TEST_F(OpenModule, WithoutASelectionOnlySaysSo) {
    window.typeNumber(NumberField::SpinEdit5, u"3");
    window.log.clear();
    drill.OpenModule();
    EXPECT_EQ(window.log, std::vector<std::string>{"info:Файл не выбран"});
    EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"3");
    EXPECT_EQ(seeds, 0u);
}

// A name that is neither lrn nor dic is dropped before any file access. Nothing is logged and
// nothing is reseeded.
TEST_F(OpenModule, IgnoresOtherExtensionsSilently) {
    for (const Text name : {u"words.txt", u"words", u"a.lrn.bak", u"words.LRM"}) {
        window.typeNumber(NumberField::SpinEdit5, u"3");
        window.log.clear();
        open(name, "A\nB\nx\ny\n");
        EXPECT_TRUE(window.log.empty()) << utf8(name);
        EXPECT_EQ(files.opens(name), 0);
        EXPECT_EQ(seeds, 0u);
    }
}

// Archives made on DOS and Windows name modules in capitals: each reads in the
// format its extension names, whatever the letters' case.
TEST_F(OpenModule, TakesTheExtensionInAnyLetterCase) {
    // The same bytes are read three ways. As LRN, "cat=кот" and "кот" form one pair after the two
    // headers. As DIC, all four lines are pairs, and the last one, which has no '=', lands whole
    // on the second side.
    const std::string bytes = cp1251(u"Eng\nRus\ncat=кот\nкот\n");
    open(u"ANIMALS.LRN", bytes);
    EXPECT_EQ(drill.table().PairCount(), 1);
    EXPECT_EQ(drill.FirstCaption(), u"Eng");
    open(u"Mixed.Lrn", bytes);
    EXPECT_EQ(drill.table().PairCount(), 1);
    EXPECT_EQ(drill.table().FirstSide(1), u"cat=кот");
    open(u"VERBS.DIC", bytes);
    EXPECT_EQ(drill.table().PairCount(), 4);
    EXPECT_EQ(drill.table().SecondSide(3), u"кот");
    EXPECT_EQ(drill.FirstCaption(), kEnglishCaption);
    // Each of the three successful opens reseeds once.
    EXPECT_EQ(seeds, 3u);
}

TEST_F(OpenModule, RunsItsStepsInOrder) {
    window.typeNumber(NumberField::SpinEdit5, u"3");
    window.typeNumber(NumberField::SpinEdit6, u"2");
    std::vector<std::string> changes;
    // Only the two score fields are tracked, and each change must come before the reseeding.
    window.onNumberChange = [&](NumberField field) {
        if (field != NumberField::SpinEdit5 && field != NumberField::SpinEdit6) {
            return;
        }
        changes.push_back(field == NumberField::SpinEdit5 ? "right" : "wrong");
        EXPECT_EQ(seeds, 0u) << "the score is reset before the reseeding";
    };
    window.log.clear();
    open(u"m.lrn", lrnModule(u"Eng", u"Rus", {{u"ab", u"cd"}}));
    EXPECT_EQ(changes, (std::vector<std::string>{"right", "wrong"}));
    // The wrong count is still 2 when the right count becomes 0: "0%".
    EXPECT_EQ(window.log,
              (std::vector<std::string>{"SpinEdit5=0", "Label3=0%", "SpinEdit6=0",
                                        "RadioButton1=Eng", "RadioButton2=Rus", "SpinEdit2=1",
                                        "choices", "Label2=cd", "Label1=??"}));
    // One open makes one reseeding.
    EXPECT_EQ(seeds, 1u);
    EXPECT_EQ(drill.ModuleFileName(), u"m.lrn");

    // Counts that already read 0 are not changed again.
    window.log.clear();
    open(u"m.lrn", lrnModule(u"Eng", u"Rus", {{u"ab", u"cd"}}));
    // The log starts at the captions, so the score fields, already at zero, produced no writes.
    EXPECT_EQ(window.log.front(), "RadioButton1=Eng");
    EXPECT_EQ(seeds, 2u);
}

// A dictionary's detected captions become the two radio button captions, here Cyrillic first.
TEST_F(OpenModule, DictionaryCaptionsNameTheButtons) {
    open(u"m.dic", cp1251(u"собака=dog\n"));
    EXPECT_EQ(window.caption(Caption::RadioButton1), kRussianCaption);
    EXPECT_EQ(window.caption(Caption::RadioButton2), kEnglishCaption);
    EXPECT_EQ(drill.FirstCaption(), kRussianCaption);
    EXPECT_EQ(drill.table().SecondSide(1), u"dog");
}

TEST_F(OpenModule, SetsTheCursorToTheFirstPair) {
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(3)));
    // RadioButton4 is on by default here, and the test message names it random order.
    EXPECT_EQ(drill.state().NextIndex, 1) << "random order";
    window.setChecked(Toggle::RadioButton4, false);
    window.setChecked(Toggle::RadioButton3, true);
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(3)));
    // In the other order the first pair is current and the second is next. With a single pair,
    // next wraps back to 1.
    EXPECT_EQ(drill.state().CurrentIndex, 1);
    EXPECT_EQ(drill.state().NextIndex, 2);
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(1)));
    EXPECT_EQ(drill.state().NextIndex, 1);
}

// A smaller module overwrites only its own entries. Entries 2 to 50 of the earlier module stay
// readable, while the count and SpinEdit2 show 1.
TEST_F(OpenModule, KeepsTheEarlierModulesEntriesAboveTheNewCount) {
    open(u"big.lrn", lrnModule(u"A", u"B", numberedPairs(50)));
    open(u"small.lrn", lrnModule(u"C", u"D", {{u"x", u"y"}}));
    EXPECT_EQ(drill.table().PairCount(), 1);
    EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"1");
    EXPECT_EQ(drill.table().FirstSide(2), u"w2");
    EXPECT_EQ(drill.table().SecondSide(50), u"с50");
}

// An empty module sets the count to 0 and blanks the caption. The quiz still prompts with entry 1
// left by the earlier module, so all six choices read "w1".
TEST_F(OpenModule, EmptyModuleAsksTheEarlierFirstEntry) {
    open(u"m.lrn", lrnModule(u"A", u"B", numberedPairs(5)));
    open(u"empty.lrn", "");
    EXPECT_EQ(drill.table().PairCount(), 0);
    EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"0");
    EXPECT_EQ(window.caption(Caption::RadioButton1), u"");
    EXPECT_EQ(drill.state().CurrentIndex, 1);
    EXPECT_EQ(window.caption(Caption::Label2), u"с1");
    Choices six;
    six.fill(u"w1");
    EXPECT_EQ(window.choices(), six);
}

TEST_F(OpenModule, LoadsTheFirstMillionPairsAndSaysTheRestWasLeft) {
    // A dictionary of `Capacity` empty lines fills the table, so the extra "x=y" line is cut off
    // and reported in an info message.
    open(u"big.dic", std::string(PairTable::Capacity, '\n') + "x=y\n");
    EXPECT_EQ(drill.table().PairCount(), PairTable::Capacity);
    EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"1000000");
    EXPECT_EQ(window.log.back(),
              "info:Модуль содержит больше 1000000 пар слов. Загружены первые 1000000 пар, "
              "остальная часть модуля не загружена.");
}

// One failed-open row: the file to open, the injected open, read and close errors, which open call
// fails (0 for none), and the error text expected.
struct FailureCase {
    std::string name;
    Text file;
    int openError;
    int readError;
    int closeError;
    int failOpenNumber;
    std::string message;
};

class FailedOpen : public DrillTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed open or read leaves the table and everything on screen as the
// previous module left it; only the score reset, the reseeding and the file
// name have happened.
TEST_P(FailedOpen, LeavesThePreviousModuleInPlace) {
    const FailureCase &row = GetParam();
    // Sequential order is chosen and one pair is presented, so the saved state differs from a
    // fresh load.
    window.select(Toggle::RadioButton3);
    open(u"old.lrn", lrnModule(u"Old1", u"Old2", numberedPairs(4)));
    drill.PresentNext(AnswerField::None);
    window.typeNumber(NumberField::SpinEdit5, u"3");
    window.typeNumber(NumberField::SpinEdit6, u"1");
    const QuizState before = drill.state();
    const Choices choices = window.choices();

    // The new module has 9 pairs, and reads of at most 8 bytes fail part way in.
    MemoryFiles::File &file = files.add(row.file, lrnModule(u"New1", u"New2", numberedPairs(9)));
    file.openError = row.openError;
    file.readError = row.readError;
    file.failReadAt = 20;
    file.chunk = 8;
    file.closeError = row.closeError;
    // Open number 3 counts the earlier open of old.lrn as the first. It therefore hits the
    // dictionary's second open.
    if (row.failOpenNumber != 0) {
        files.failOpenNumber(row.failOpenNumber, systemError::notFound);
    }
    window.selectFile(row.file);
    window.log.clear();
    drill.OpenModule();

    // Only the score reset and the error box happen. No captions, count or prompt are rewritten.
    EXPECT_EQ(window.log, (std::vector<std::string>{"SpinEdit5=0", "Label3=0%", "SpinEdit6=0",
                                                    "error:" + row.message}));
    EXPECT_EQ(drill.ModuleFileName(), row.file);
    // The failed open still reseeds, on top of the one for old.lrn.
    EXPECT_EQ(seeds, 2u);
    EXPECT_EQ(drill.table().PairCount(), 4);
    EXPECT_EQ(drill.table().FirstSide(4), u"w4");
    EXPECT_EQ(drill.table().FirstSide(5), u"");
    EXPECT_EQ(drill.FirstCaption(), u"Old1");
    EXPECT_EQ(window.caption(Caption::RadioButton2), u"Old2");
    EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"4");
    EXPECT_EQ(drill.state().CurrentIndex, before.CurrentIndex);
    EXPECT_EQ(drill.state().NextIndex, before.NextIndex);
    EXPECT_EQ(window.caption(Caption::Label2), before.PromptText);
    EXPECT_EQ(window.choices(), choices);
}

// Known system codes give their system text. Others, such as EISDIR and the device error, give
// "I/O error N.".
INSTANTIATE_TEST_SUITE_P(
    Module, FailedOpen,
    ::testing::Values(
        FailureCase{"file not found", u"new.lrn", systemError::notFound, 0, 0, 0,
                    "The specified file was not found."},
        FailureCase{"access denied", u"new.lrn", systemError::accessDenied, 0, 0, 0,
                    "File access denied."},
        FailureCase{"too many files", u"new.dic", systemError::tooManyOpenFiles, 0, 0, 0,
                    "Too many open files."},
        FailureCase{"read fails mid-module", u"new.lrn", 0, systemError::deviceError, 0, 0,
                    "I/O error " + std::to_string(systemError::deviceError) + "."},
        FailureCase{"read of a directory", u"new.dic", 0, EISDIR, 0, 0, "I/O error 21."},
        FailureCase{"close fails", u"new.lrn", 0, 0, systemError::deviceError, 0,
                    "I/O error " + std::to_string(systemError::deviceError) + "."},
        FailureCase{"second open of a dictionary", u"new.dic", 0, 0, 0, 3,
                    "The specified file was not found."}),
    rowName<FailureCase>);

} // namespace
} // namespace kvizor::testing
