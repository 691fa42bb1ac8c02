// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/fixtures.h"
#include "support/scratch.h"

#include "engine/moduleloader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvizor::testing {

// The disk, with a hook that runs just before the n-th open: the file can change
// between the file list and the open, or between a dictionary's two passes.
class ChangingDisk final : public FileOpener {
public:
    std::function<void(int)> beforeOpen;

    std::unique_ptr<ByteSource> open(TextView name, int &error) override {
        ++m_opens;
        if (beforeOpen) {
            beforeOpen(m_opens);
        }
        return m_disk.open(name, error);
    }
    void restartCount() { m_opens = 0; }

private:
    DiskFileOpener m_disk;
    int m_opens = 0;
};

// A drill on the disk, in a directory of its own that is the current one, with
// a module of four pairs open and one right answer counted.
class DiskModules : public ::testing::Test {
protected:
    DiskModules()
        : m_current(m_scratch.path())
        , drill(window, disk, [this] { return ++seeds; }) {
        window.attach(drill);
    }

    void SetUp() override {
        writeFile("old.lrn", lrnModule(u"Old1", u"Old2", numberedPairs(4)));
        open(u"old.lrn");
        ASSERT_EQ(drill.table().PairCount(), 4);
        window.typeNumber(NumberField::SpinEdit5, u"1");
        before = drill.state();
        choices = window.choices();
        window.log.clear();
    }

    void open(const Text &name) {
        window.selectFile(name);
        drill.OpenModule();
    }

    // The error box came last; the score was reset, and the table, the captions
    // and the question are the old module's.
    void expectErrorAndOldModule(const std::string &message) {
        ASSERT_FALSE(window.log.empty());
        EXPECT_EQ(window.log.back(), "error:" + message);
        EXPECT_EQ(window.numberText(NumberField::SpinEdit5), u"0");
        EXPECT_EQ(drill.table().PairCount(), 4);
        EXPECT_EQ(drill.table().FirstSide(4), u"w4");
        EXPECT_EQ(drill.table().SecondSide(4), u"с4");
        EXPECT_EQ(window.numberText(NumberField::SpinEdit2), u"4");
        EXPECT_EQ(window.caption(Caption::RadioButton1), u"Old1");
        EXPECT_EQ(window.caption(Caption::RadioButton2), u"Old2");
        EXPECT_EQ(drill.state().CurrentIndex, before.CurrentIndex);
        EXPECT_EQ(drill.state().PromptText, before.PromptText);
        EXPECT_EQ(drill.state().MaskText, before.MaskText);
        EXPECT_EQ(window.choices(), choices);
    }

    ScratchDirectory m_scratch;
    CurrentDirectory m_current;
    FakeWindow window;
    ChangingDisk disk;
    std::uint64_t seeds = 0;
    Drill drill;
    QuizState before;
    Choices choices;
};

// "I/O error N." for the system's error number N.
inline std::string ioError(int error) {
    return "I/O error " + std::to_string(error) + ".";
}

// What becomes of a listed module before it is opened.
struct ChangeCase {
    std::string name;
    Text file;
    int beforeOpen; // 1: before the open; 2: between a dictionary's two passes
    void (*change)(const std::string &path);
    std::string message;
};

// The error box of a module that is a directory, as this system reports it.
std::string directoryMessage();

// The changes that only this kind of system has.
std::vector<ChangeCase> changesOfThisSystem();

} // namespace kvizor::testing
