// The host calls the commands from any thread: many at once, on windows that
// other threads own, and on windows that vanish and come back under the calls.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/fixture_window.h"
#include "tests/support/gdi_census.h"
#include "tests/support/planned_call.h"
#include "tests/support/plugin_under_test.h"
#include "tests/support/result_grammar.h"

namespace {

constexpr int kHostThreads = 8;

// Small framed windows, so that a capture is cheap; each on its own UI
// thread, so that their WM_PRINTs do not queue behind each other.
const FixtureWindowSpec kSpecs[] = {
    {40, 40, 64, 48}, {140, 60, 80, 40}, {260, 80, 50, 70}, {360, 100, 96, 32}};
constexpr int kWindows = sizeof(kSpecs) / sizeof(kSpecs[0]);

struct Tally {
    int calls = 0;
    int right = 0;
    int falses = 0;
    std::vector<std::string> wrong;  // the first few, for the message
};

void Record(Tally* tally, const PlannedCall& call, const CallOutcome& outcome, bool falseAllowed) {
    ++tally->calls;
    const bool kept = KeptTheCallingRules(call.command, outcome);
    if (kept && outcome.text == call.expected) {
        ++tally->right;
        return;
    }
    if (kept && falseAllowed && outcome.text == "False") {
        ++tally->falses;
        return;
    }
    if (tally->wrong.size() < 5) {
        tally->wrong.push_back(std::string(call.command) + "(" + call.arguments + ") = \"" +
                               outcome.text + "\", expected \"" + call.expected + "\"");
    }
}

Tally Sum(const std::vector<Tally>& tallies) {
    Tally sum;
    for (const Tally& t : tallies) {
        sum.calls += t.calls;
        sum.right += t.right;
        sum.falses += t.falses;
        sum.wrong.insert(sum.wrong.end(), t.wrong.begin(), t.wrong.end());
    }
    return sum;
}

std::string Describe(const Tally& t) {
    std::string text;
    for (const std::string& w : t.wrong) text += "\n  " + w;
    return text;
}

class ConcurrencyTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin_.loaded()) << plugin_.error(); }
    PluginUnderTest plugin_;
};

TEST_F(ConcurrencyTest, EightHostThreadsAllCommandsEveryResultRight) {
    std::array<std::unique_ptr<FixtureThread>, kWindows> ui;
    std::array<HWND, kWindows> windows;
    for (int i = 0; i < kWindows; ++i) {
        ui[i] = std::make_unique<FixtureThread>();
        windows[i] = ui[i]->Create(kSpecs[i]);
        ASSERT_NE(nullptr, windows[i]);
    }
    constexpr int kCallsPerThread = 2000;
    std::vector<Tally> tallies(kHostThreads);
    std::vector<std::thread> hosts;
    for (int t = 0; t < kHostThreads; ++t) {
        hosts.emplace_back([&, t] {
            std::mt19937 random(1000 + t);
            for (int i = 0; i < kCallsPerThread; ++i) {
                const int w = static_cast<int>(random() % kWindows);
                const PlannedCall call =
                    PlanCall(random, windows[w], kSpecs[w].clientWidth, kSpecs[w].clientHeight);
                Record(&tallies[t], call, plugin_.Call(call.command, call.arguments), false);
            }
        });
    }
    for (std::thread& host : hosts) host.join();
    const Tally sum = Sum(tallies);
    EXPECT_EQ(kHostThreads * kCallsPerThread, sum.calls);
    EXPECT_EQ(sum.calls, sum.right) << Describe(sum);
}

// One thread destroys and re-creates the windows while the others call on
// whatever handle they last saw. A call on a window that is gone, or goes
// during the call, says "False"; any other answer must be the right one,
// since every incarnation of a slot paints the same picture.
TEST_F(ConcurrencyTest, WindowsVanishingUnderTheCallsGiveFalseOrTheRightAnswer) {
    FixtureThread ui;
    std::array<std::atomic<HWND>, kWindows> slots;
    for (int i = 0; i < kWindows; ++i) slots[i] = ui.Create(kSpecs[i]);

    auto recreate = [&](int i) {
        HWND old = slots[i].load();
        ui.Destroy(old);
        slots[i] = ui.Create(kSpecs[i]);
    };
    std::vector<Tally> tallies(kHostThreads - 1);
    std::atomic<int> recreated{0};
    auto run = [&](int callsPerThread, int recreations) {
        std::atomic<bool> done{false};
        std::vector<std::thread> hosts;
        for (int t = 0; t < kHostThreads - 1; ++t) {
            hosts.emplace_back([&, t] {
                std::mt19937 random(2000 + t);
                for (int i = 0; i < callsPerThread; ++i) {
                    const int w = static_cast<int>(random() % kWindows);
                    const PlannedCall call = PlanCall(
                        random, slots[w].load(), kSpecs[w].clientWidth, kSpecs[w].clientHeight);
                    Record(&tallies[t], call, plugin_.Call(call.command, call.arguments), true);
                }
            });
        }
        std::thread destroyer([&] {
            for (int r = 0; r < recreations || !done; ++r) {
                recreate(r % kWindows);
                ++recreated;
                Sleep(2);
            }
        });
        for (std::thread& host : hosts) host.join();
        done = true;
        destroyer.join();
    };

    run(100, 40);  // the platform fills its own caches first
    const int slotsBefore = CountFreeGdiSlots();
    const size_t commitBefore = PrivateCommitBytes();
    tallies.assign(kHostThreads - 1, Tally{});
    recreated = 0;
    run(1500, 0);
    const Tally sum = Sum(tallies);
    const int lostSlots = slotsBefore - CountFreeGdiSlots();
    const long long grownCommit = static_cast<long long>(PrivateCommitBytes()) - commitBefore;
    std::printf(
        "%d calls: %d right, %d False, while %d windows were re-created; "
        "%d GDI slots fewer, commit grown by %lld bytes\n",
        sum.calls, sum.right, sum.falses, recreated.load(), lostSlots, grownCommit);
    EXPECT_EQ(sum.calls, sum.right + sum.falses) << Describe(sum);
    // Both kinds of answer came up, so the race was really run.
    EXPECT_GT(sum.right, 0);
    EXPECT_GT(sum.falses, 0);
    // Under Wine a window destroyed while another thread holds its device
    // context costs the system's DC cache a region now and then (GetWindowDC
    // and ReleaseDC alone do it); what is lost is display contexts and
    // regions, never a memory context or bitmap of the commands. A command
    // leaking on its failure path would lose an object per "False" at least.
    EXPECT_LT(lostSlots, sum.falses / 10);
    EXPECT_LE(grownCommit, 256 * 1024);
}

// Windows on UI threads of their own, and where each was made.
struct ChangingWindows {
    std::array<std::unique_ptr<FixtureThread>, kWindows> ui;
    std::array<HWND, kWindows> windows;
    std::array<RECT, kWindows> made;
};

void MakeWindows(ChangingWindows* w) {
    for (int i = 0; i < kWindows; ++i) {
        w->ui[i] = std::make_unique<FixtureThread>();
        w->windows[i] = w->ui[i]->Create(kSpecs[i]);
        ASSERT_NE(nullptr, w->windows[i]);
        GetWindowRect(w->windows[i], &w->made[i]);
    }
}

// `calls` calls or more from `threads` host threads on the windows, while
// `change` (given a random source) changes one of them each time it is
// called, until the calls are done; the windows restored at the end.
template <typename Change>
Tally CallWhileChanging(const PluginUnderTest& plugin, const ChangingWindows& w, int threads,
                        int calls, Change change, int* changes) {
    std::vector<Tally> tallies(threads);
    std::atomic<bool> done{false};
    std::thread changer([&] {
        std::mt19937 random(3000);
        for (*changes = 0; !done; ++*changes) change(random);
        for (HWND window : w.windows) ShowWindow(window, SW_RESTORE);
    });
    std::vector<std::thread> hosts;
    for (int t = 0; t < threads; ++t) {
        hosts.emplace_back([&, t] {
            std::mt19937 random(4000 + t);
            for (int i = 0; i < calls / threads + 1; ++i) {
                const int k = static_cast<int>(random() % kWindows);
                const PlannedCall call =
                    PlanCall(random, w.windows[k], kSpecs[k].clientWidth, kSpecs[k].clientHeight);
                Record(&tallies[t], call, plugin.Call(call.command, call.arguments), true);
            }
        });
    }
    for (std::thread& host : hosts) host.join();
    done = true;
    changer.join();
    return Sum(tallies);
}

// While host threads call on the windows, another minimises, restores,
// moves and resizes them (only ever larger than made, so that every call's
// one right answer stays right in every state a call can see whole). A call
// over which the window changed says "False", as does one on a minimised
// window; none reads a picture painted at another size than its coordinates
// were read in.
TEST_F(ConcurrencyTest, WindowsChangingUnderTheCallsGiveFalseOrTheRightAnswer) {
    ChangingWindows w;
    MakeWindows(&w);
    int changes = 0;
    const Tally sum = CallWhileChanging(
        plugin_, w, kHostThreads, 100000,
        [&](std::mt19937& random) {
            const int k = static_cast<int>(random() % kWindows);
            const RECT& r = w.made[k];
            const int grow = static_cast<int>(random() % 24);
            // Restored more often than minimised, so that most calls meet a
            // window they can read.
            switch (random() % 8) {
                case 0:
                    ShowWindow(w.windows[k], SW_MINIMIZE);
                    break;
                case 1:
                case 2:
                case 3:
                    ShowWindow(w.windows[k], SW_RESTORE);
                    break;
                case 4:
                case 5:
                    SetWindowPos(w.windows[k], nullptr, r.left + grow, r.top + grow, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                    break;
                default:
                    SetWindowPos(w.windows[k], nullptr, 0, 0, r.right - r.left + grow,
                                 r.bottom - r.top + grow,
                                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    break;
            }
            // A change every few milliseconds: a window minimised and
            // restored again within one painting would look unchanged.
            Sleep(3);
        },
        &changes);
    std::printf("%d calls: %d right, %d False, while the windows changed %d times\n", sum.calls,
                sum.right, sum.falses, changes);
    EXPECT_GE(sum.calls, 100000);
    EXPECT_EQ(sum.calls, sum.right + sum.falses) << Describe(sum);
    EXPECT_GT(sum.right, 0);
    EXPECT_GT(sum.falses, 0);
}

// A window that only moves, however often, reads right: its rectangle and
// client area are read in one go, and a window moved between the paintings
// of a call has not changed for it.
TEST_F(ConcurrencyTest, WindowsMovingUnderTheCallsAlwaysAnswerRight) {
    ChangingWindows w;
    MakeWindows(&w);
    int moves = 0;
    const Tally sum = CallWhileChanging(
        plugin_, w, 16, 100000,
        [&](std::mt19937& random) {
            const int k = static_cast<int>(random() % kWindows);
            const int by = static_cast<int>(random() % 40);
            SetWindowPos(w.windows[k], nullptr, w.made[k].left + by, w.made[k].top + by, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            Sleep(2);
        },
        &moves);
    std::printf("%d calls: %d right, %d False, while the windows moved %d times\n", sum.calls,
                sum.right, sum.falses, moves);
    EXPECT_GE(sum.calls, 100000);
    EXPECT_EQ(sum.calls, sum.right) << sum.falses << " False" << Describe(sum);
    EXPECT_GT(moves, 1000);
}

// Minimised and restored as fast as the system does it: right or "False",
// never wrong. PIXALOOM_CALLS sets how many calls (100,000 unless given),
// for a longer run by hand.
TEST_F(ConcurrencyTest, WindowsMinimisedAndRestoredAtFullSpeedGiveFalseOrTheRightAnswer) {
    ChangingWindows w;
    MakeWindows(&w);
    const char* wanted = std::getenv("PIXALOOM_CALLS");
    const int calls = wanted != nullptr ? std::atoi(wanted) : 100000;
    int changes = 0;
    const Tally sum = CallWhileChanging(
        plugin_, w, kHostThreads, calls,
        [&](std::mt19937& random) {
            HWND window = w.windows[random() % kWindows];
            ShowWindow(window, IsIconic(window) ? SW_RESTORE : SW_MINIMIZE);
        },
        &changes);
    std::printf("%d calls: %d right, %d False, %d wrong, while the windows changed %d times\n",
                sum.calls, sum.right, sum.falses, sum.calls - sum.right - sum.falses, changes);
    EXPECT_EQ(sum.calls, sum.right + sum.falses) << Describe(sum);
    EXPECT_GT(sum.right, 0);
    EXPECT_GT(sum.falses, 0);
}

// A window that minimises itself while it answers the check before the
// painting has nothing to paint at its size: "False" every time.
TEST_F(ConcurrencyTest, WindowMinimisedWhileItAnswersTheCheckIsFalse) {
    FixtureThread ui;
    FixtureWindowSpec minimising = kSpecs[0];
    minimising.minimisesWhenChecked = true;
    HWND window = ui.Create(minimising);
    std::mt19937 random(5000);
    for (int i = 0; i < 40; ++i) {
        ui.Run([&] { ShowWindow(window, SW_RESTORE); });
        ASSERT_FALSE(IsIconic(window));
        const PlannedCall call =
            PlanCall(random, window, minimising.clientWidth, minimising.clientHeight);
        EXPECT_EQ("False", plugin_.Call(call.command, call.arguments).text)
            << call.command << "(" << call.arguments << ")";
    }
}

}  // namespace
