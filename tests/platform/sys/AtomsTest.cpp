/*
 * Exercises the process's table of global atoms, which maps a text to a small number and counts
 * references to it. Adding a text that is already there returns the same number and raises its
 * count, and the entry goes when deletes have matched the adds. The tests share one table, so each
 * uses texts of its own and gives back the references it took.
 */
#include "platform/sys/Atoms.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

TEST(AtomsTest, CountsReferencesUntilTheLastDelete)
{
    ATOM a = GlobalAddAtom("atoms-count");
    // Atoms made from text start at 0xC000; smaller values are not handed out for strings.
    ASSERT_GE(a, 0xC000);
    EXPECT_EQ(GlobalAddAtom("atoms-count"), a);
    EXPECT_EQ(GlobalFindAtom("atoms-count"), a);
    EXPECT_EQ(GlobalFindAtom("ATOMS-COUNT"), 0) << "file names differ by case";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("atoms-count"), a);
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("atoms-count"), 0);
    // Zero means success here, and getting the atom itself back means failure.
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "a deleted atom is unknown";
    EXPECT_EQ(sarvo::GlobalAtomText(a), "");
    EXPECT_EQ(GlobalAddAtom(""), 0);
    EXPECT_EQ(GlobalAddAtom(nullptr), 0);
    EXPECT_EQ(GlobalDeleteAtom(0x1234), 0x1234);
}

TEST(AtomsTest, KeepsLongTextsWholeAndCopiesWhatFits)
{
    std::string text(100000, 'x');
    text += "/end";
    ATOM a = GlobalAddAtom(text.c_str());
    ASSERT_NE(a, 0);
    EXPECT_EQ(sarvo::GlobalAtomText(a), text);

    char small[8];
    // Eight bytes hold seven characters and the terminating null, so the copy is cut and the
    // returned length leaves out the null.
    EXPECT_EQ(GlobalGetAtomName(a, small, sizeof small), 7u);
    EXPECT_STREQ(small, "xxxxxxx");
    std::vector<char> whole(text.size() + 1);
    EXPECT_EQ(GlobalGetAtomName(a, whole.data(), static_cast<int>(whole.size())), text.size());
    EXPECT_EQ(std::string(whole.data()), text);
    EXPECT_EQ(GlobalGetAtomName(a, small, 0), 0u);
    GlobalDeleteAtom(a);
}

TEST(AtomsTest, ThreadsAddingAndDeletingLeaveTheTableConsistent)
{
    ATOM shared = GlobalAddAtom("atoms-shared");
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, shared, &wrong] {
            std::string own = "atoms-thread-" + std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                // The shared count rises and falls above the reference taken before the threads
                // began, so its number must stay the same. The thread's own text goes from no
                // reference to one and back, which creates and removes its entry in each of the
                // 2000 rounds.
                ATOM s = GlobalAddAtom("atoms-shared");
                ATOM o = GlobalAddAtom(own.c_str());
                if (s != shared || sarvo::GlobalAtomText(o) != own)
                    ++wrong[t];
                GlobalDeleteAtom(o);
                GlobalDeleteAtom(s);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
        EXPECT_EQ(GlobalFindAtom(("atoms-thread-" + std::to_string(t)).c_str()), 0);
    }
    EXPECT_EQ(GlobalFindAtom("atoms-shared"), shared) << "the first reference still holds it";
    GlobalDeleteAtom(shared);
    EXPECT_EQ(GlobalFindAtom("atoms-shared"), 0);
}
