/*
 * Tests the in-game message log. A registered message is formatted and coloured by its kind on a
 * line from the pool, then waits hidden in a queue; one line per StartedShowTime moves from the
 * queue to the screen, and it goes back to the pool after MessageLifeTime or when newer lines push
 * it out. The fixture wires the log to a sample line, a panel and a start position, and the tests
 * drive it by frames, reading the queue and the shown lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game/runtime/PoolManager.h"
#include "game/shell/InGameLogManager.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class InGameLogTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        pool = world->CreateObject("PoolManager").AddComponent<PoolManager>();
        engine::SceneObject& sample = world->CreateObject("LogLine");
        sample.AddComponent<engine::RectLayout>();
        sample.AddComponent<engine::Text>();
        sample.SetActive(false);
        engine::SceneObject& panel = world->CreateObject("InGameLog");
        engine::SceneObject& start = world->CreateObject("StartPosition");
        startRect = start.AddComponent<engine::RectLayout>();
        startRect->SetAnchoredPosition({10.f, -40.f});
        log = world->CreateObject("Log").AddComponent<InGameLogManager>();
        log->TextSample.Reset(&sample);
        log->InGameLogPanel.Reset(&panel);
        log->StartTextPosition.Reset(startRect);
        // A gap of 1 s and a life of 10 s are the base for the timing tests; some of them set
        // their own values before the first message.
        log->StartedShowTime = 1.f;
        log->MessageLifeTime = 10.f;
        Frames(1);
    }

    std::vector<std::string> Texts(const std::vector<engine::Ref<engine::SceneObject>>& lines) const {
        std::vector<std::string> texts;
        for (const auto& line : lines) texts.push_back(line->GetComponent<engine::Text>()->GetText());
        return texts;
    }
    std::vector<std::string> Shown() const { return Texts(log->Shown()); }

    PoolManager* pool = nullptr;
    engine::RectLayout* startRect = nullptr;
    InGameLogManager* log = nullptr;
};

TEST_F(InGameLogTest, EachKindHasItsFormatAndColour) {
    struct Case {
        MessageType kind;
        const char* text;
        const char* shown;
        engine::Color colour;
    };
    const Case cases[] = {
        {MessageType::Money, "300", "300$", {0.8f, 1.f, 0.8f, 1.f}},
        {MessageType::NegativeMoney, "-50", "-50$", {1.f, 0.f, 0.f, 1.f}},
        {MessageType::HealthPack, "25", "+25HP", {1.f, 0.8f, 0.8f, 1.f}},
        {MessageType::Bullets, "30", "30 ammo", {0.8f, 0.8f, 0.8f, 1.f}},
        {MessageType::QuestStart, "Bank", "'Bank' starting.", {1.f, 1.f, 0.8f, 1.f}},
        {MessageType::QuestFinished, "Bank", "'Bank' complete!", {1.f, 1.f, 0.8f, 1.f}},
        {MessageType::QuestFailed, "Bank", "'Bank' failed!", {1.f, 0.f, 0.f, 1.f}},
        {MessageType::AddQuestTime, "15", "+15 seconds", {1.f, 0.5f, 0.5f, 1.f}},
        {MessageType::Enegry, "40", "+40 enegry", {1.f, 0.5f, 1.f, 1.f}},
        {MessageType::Experience, "5", "+5 EXP", {0.f, 0.8f, 0.f, 1.f}},
        {MessageType::Gems, "3", "+3 Gems", {1.f, 1.f, 1.f, 1.f}},
        {MessageType::Collect, "1/10", "+1/10", {1.f, 1.f, 1.f, 1.f}},
        {MessageType::RadioName, "Harbour FM", "Harbour FM", {0.f, 0.5f, 1.f, 1.f}},
    };
    for (const Case& c : cases) {
        log->RegisterNewMessage(c.kind, c.text);
        // No frame runs in this loop, so nothing leaves the queue and its last line is the one
        // just registered.
        const engine::Text* label = log->Queued().back()->GetComponent<engine::Text>();
        EXPECT_EQ(label->GetText(), c.shown);
        EXPECT_EQ(label->GetColor().r, c.colour.r) << c.shown;
        EXPECT_EQ(label->GetColor().g, c.colour.g) << c.shown;
        EXPECT_EQ(label->GetColor().b, c.colour.b) << c.shown;
        EXPECT_FALSE(log->Queued().back()->ActiveInHierarchy()) << "queued lines wait hidden";
    }
}

TEST_F(InGameLogTest, AKindOutsideTheListIsLoggedAndShownAsItIs) {
    engine::LogCapture capture;
    // A number with no place in the enum, as a bad cast would give. The message must still appear,
    // unformatted, with a warning that names the number.
    log->RegisterNewMessage(static_cast<MessageType>(42), "odd");
    ASSERT_EQ(log->Queued().size(), 1u);
    EXPECT_EQ(Texts({log->Queued().begin(), log->Queued().end()}), std::vector<std::string>{"odd"});
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "no format for message kind 42"));
}

TEST_F(InGameLogTest, QueuedLinesAppearOnePerGapInTheOrderRegistered) {
    for (int i = 0; i < 10; ++i) log->RegisterNewMessage(MessageType::Item, std::to_string(i));
    // Room and lifetime are raised so that no line is pushed out or expires while the ten come in;
    // the order can then be read from the newest shown line.
    log->MaxMessageCount = 100;
    log->MessageLifeTime = 100.f;
    std::vector<std::string> order;
    for (int second = 0; second < 15 && order.size() < 10; ++second) {
        // Ten frames of 0.1 s make one second, the gap between two lines, so each round may add
        // one line at most.
        Frames(10, 0.1f);
        const std::vector<std::string> now = Shown();
        // Never two in one gap.
        EXPECT_LE(now.size(), order.size() + 1);
        if (now.size() > order.size()) order.push_back(now.back());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(log->Shown().front()->GetComponent<engine::RectLayout>()->AnchoredPosition(), glm::vec2(10.f, -40.f));
}

TEST_F(InGameLogTest, AFourthLinePushesOutTheOldestAtOnceAndItsRemovalNeverFires) {
    // With no gap one line comes per frame. Six lines in six frames therefore pass the limit of
    // three, and 0, 1 and 2 are pushed out.
    log->StartedShowTime = 0.f;
    log->MessageLifeTime = 1.f;
    for (int i = 0; i < 6; ++i) log->RegisterNewMessage(MessageType::Item, std::to_string(i));
    for (int frame = 0; frame < 6; ++frame) {
        Frames(1);
        EXPECT_LE(log->Shown().size(), 3u) << "at the end of frame " << frame;
    }
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3", "4", "5"}));
    // The pool hands the pushed-out lines out again; the removals they had would have come
    // at about 1 s, and must not take the new lines.
    log->RegisterNewMessage(MessageType::Item, "again");
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"4", "5", "again"}));
    Frames(55);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"4", "5", "again"}));
    Frames(60);
    EXPECT_TRUE(Shown().empty());
    // Both ways out, pushed out and expired, must give the line back to the pool, or the count
    // would stay above zero.
    EXPECT_EQ(pool->ItemInUseCount, 0);
}

TEST_F(InGameLogTest, LinesLeaveAfterTheirLifetimeAndNothingMovesWhilePaused) {
    log->RegisterNewMessage(MessageType::Money, "1");
    log->RegisterNewMessage(MessageType::Money, "2");
    // About 1.17 s: one gap has passed and the second has not, so the first line shows and the
    // other waits.
    Frames(70);
    ASSERT_EQ(Shown(), std::vector<std::string>{"1$"});

    engine::Time::SetTimeScale(0.f);
    // Twenty seconds of frames are twice the lifetime, so a log that ran on real time would have
    // dropped the first line and shown the second.
    Frames(60 * 20);
    EXPECT_EQ(Shown(), std::vector<std::string>{"1$"}) << "nothing new and nothing expiring at time scale 0";
    EXPECT_EQ(log->Queued().size(), 1u);
    engine::Time::SetTimeScale(1.f);

    // With the pause left out, about 11.7 s have passed. The first line came at about 1 s and
    // ended near 11 s; the second came at about 2 s and has until about 12 s.
    Frames(60 * 10 + 30);
    EXPECT_EQ(Shown(), std::vector<std::string>{"2$"});
    EXPECT_EQ(pool->ItemInUseCount, 1);
}

TEST_F(InGameLogTest, SwitchingTheStartPositionOffFreezesTheQueue) {
    log->StartedShowTime = 0.f;
    for (int i = 0; i < 3; ++i) log->RegisterNewMessage(MessageType::Item, std::to_string(i));
    Frames(1);
    // The queue waits while the start position is off: with no gap, the five frames below would
    // otherwise have shown both remaining lines. They are kept and come one per frame once it is
    // on again.
    startRect->Owner().SetActive(false);
    Frames(5);
    EXPECT_EQ(Shown(), std::vector<std::string>{"0"});
    EXPECT_EQ(log->Queued().size(), 2u);
    startRect->Owner().SetActive(true);
    Frames(2);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(InGameLogTest, WithoutALogTheCallerIsToldOnce) {
    // Destroyed at once, with no frame needed, so the calls below already find no log.
    world->DestroyImmediate(&log->Owner());
    engine::LogCapture capture;
    EXPECT_THROW(InGameLogManager::Instance(), std::runtime_error);
    EXPECT_EQ(InGameLogManager::InstanceOrLog(), nullptr);
    EXPECT_EQ(InGameLogManager::InstanceOrLog(), nullptr);
    // Instance() throws, while InstanceOrLog() returns null and writes the error on its first call
    // only, so a caller that asks every frame does not flood the log.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "InGameLogManager is not initialized"));
}

}  // namespace
