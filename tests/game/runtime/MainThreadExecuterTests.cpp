/*
 * Checks the queue that carries callbacks from any thread to the main thread. Callbacks go in
 * through Run and come out while the world runs frames, at most RunsPerFrame of them per frame.
 * The first tests queue from the main thread to fix order and batch size; the later ones add
 * producer threads, and one of these also removes the executer while they run.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "game/runtime/MainThreadExecuter.h"
#include "support/TestWorld.h"

using namespace engine;
using game::MainThreadExecuter;

namespace {

class MainThreadExecuterTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        executer = world->CreateObject("Executer").AddComponent<MainThreadExecuter>();
    }
    MainThreadExecuter* executer = nullptr;
};

TEST_F(MainThreadExecuterTest, RegistersOnceAndSurvivesSceneLoads) {
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);
    EXPECT_EQ(executer->Owner().GetScene(), &world->PersistentScene());
    SceneObject& second = world->CreateObject("Second");
    second.AddComponent<MainThreadExecuter>();
    Frames(1);
    EXPECT_EQ(world->Find("Second"), nullptr) << "a second executer destroys its object";
    EXPECT_EQ(MainThreadExecuter::Instance(), executer);
}

TEST_F(MainThreadExecuterTest, RunsAtMostRunsPerFrameOldestFirst) {
    std::vector<int> ran;
    // With the default limit of 5, ten callbacks need two frames.
    for (int i = 0; i < 10; ++i) executer->Run([&ran, i] { ran.push_back(i); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(MainThreadExecuterTest, ThrowingCallbackEndsTheFramesBatch) {
    std::vector<int> ran;
    executer->Run([&] { ran.push_back(1); });
    // The throwing callback is used up: the next frame goes on with 3 and 4 and doesn't try it
    // again.
    executer->Run([] { throw std::runtime_error("service callback failed"); });
    executer->Run([&] { ran.push_back(3); });
    executer->Run([&] { ran.push_back(4); });
    LogCapture log;
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "service callback failed"));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{1, 3, 4}));
}

TEST_F(MainThreadExecuterTest, CallbacksFromSeveralThreadsRunOnceEachOnTheMainThread) {
    constexpr int kThreads = 8;
    constexpr int kEach = 500;
    executer->RunsPerFrame = 64;
    // The array starts at zero. Each callback has its own slot, t * 500 + i, so a lost one leaves
    // 0 and a repeated one leaves 2 or more.
    auto runs = std::make_unique<std::atomic<int>[]>(kThreads * kEach);
    std::atomic<int> offThread{0};
    const std::thread::id mainThread = std::this_thread::get_id();

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const int slot = t * kEach + i;
                MainThreadExecuter::Instance()->Run([&, slot] {
                    runs[slot].fetch_add(1);
                    if (std::this_thread::get_id() != mainThread) offThread.fetch_add(1);
                });
            }
        });
    }
    for (int frame = 0; frame < 50; ++frame) Frames(1);  // frames run while the threads queue
    for (auto& thread : threads) thread.join();
    // 4000 / 64 + 1 is 63 frames, room for 4032 callbacks, enough even if none ran earlier.
    Frames(kThreads * kEach / 64 + 1);

    int wrong = 0;
    for (int i = 0; i < kThreads * kEach; ++i) wrong += runs[i].load() != 1;
    EXPECT_EQ(wrong, 0) << "callbacks lost or run twice";
    EXPECT_EQ(offThread.load(), 0);
}

TEST_F(MainThreadExecuterTest, ThreadsQueueSafelyWhileTheExecuterIsDestroyedAndReplaced) {
    std::atomic<bool> stop{false};
    std::atomic<int> ran{0}, queued{0};
    std::vector<std::thread> producers;
    for (int t = 0; t < 4; ++t)
        producers.emplace_back([&] {
            while (!stop.load())
                if (MainThreadExecuter* e = MainThreadExecuter::Instance()) {
                    e->Run([&ran] { ran.fetch_add(1); });
                    queued.fetch_add(1);
                }
        });
    Frames(2);
    world->DestroyImmediate(&executer->Owner());
    // The producers are still running, so this must stay an EXPECT: leaving the test before the
    // joins would destroy joinable threads, which ends the program.
    EXPECT_EQ(MainThreadExecuter::Instance(), nullptr);
    const int beforeReplacement = ran.load();
    Frames(2);
    EXPECT_EQ(ran.load(), beforeReplacement) << "nothing runs while no executer is registered";
    world->CreateObject("Replacement").AddComponent<MainThreadExecuter>();
    // Each thread queues at most once more to the executer it saw before; the rest reach the
    // replacement.
    const int mark = queued.load();
    while (queued.load() < mark + 8) std::this_thread::yield();
    Frames(2);
    stop.store(true);
    // The threads use the local counters by reference and must be finished before those go out of
    // scope.
    for (auto& p : producers) p.join();
    EXPECT_GT(ran.load(), beforeReplacement);
}

}  // namespace
