/*
 * Checks easing curves and tweens against values worked out by hand, on a clock that moves 0.25 s
 * a frame unless a test changes it. A tween reads its start through a getter when it begins, and
 * engine.Frame() pushes the next value through a setter; handles add delays, loops, callbacks and
 * ids, and sequences lay tweens on a shared timeline. Many expectations list the value seen after
 * each frame, so they catch an early or late step as well as a wrong value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace gridlark::platform {
namespace {

using Trace = std::vector<std::string>;

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    const EaseCase cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InSine, 0.292893f},    {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::OutQuart, 0.9375f},   {Ease::InQuint, 0.03125f},    {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},   {Ease::OutCirc, 0.866025f},   {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f}, {Ease::OutBounce, 0.765625f},
    };
    for (const EaseCase& c : cases) {
        // The ends have to be met precisely: the bare formula 2^(10(t - 1)) for InExpo would leave
        // about 0.001 at t = 0.
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << EaseName(c.ease);
        EXPECT_FLOAT_EQ(Evaluate(c.ease, 1), 1) << EaseName(c.ease);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5) << EaseName(c.ease);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

class Target : public Component {
  public:
    float value = 0;
};

class TweenTest : public ::testing::Test {
  protected:
    TweenTest() : engine(MakeClock()) { engine.Frame(); }
    static std::unique_ptr<ManualClock> MakeClock() {
        auto clock = std::make_unique<ManualClock>();
        clock->SetFrameDuration(0.25);
        return clock;
    }
    // Getter and setter hold v by reference, so it has to outlive the tween. The linear ease makes
    // the steps equal: 0 to 1 over 0.5 s gives 0.5, then 1.
    TweenHandle Move(float& v, float end, double duration) {
        return tweens()
            .To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Values of `v` after each of `frames` frames.
    std::vector<float> Run(const float& v, int frames) {
        std::vector<float> seen;
        for (int i = 0; i < frames; ++i) {
            engine.Frame();
            seen.push_back(v);
        }
        return seen;
    }
    Tweens& tweens() { return engine.tweens(); }

    // Declared ahead of the engine and so destroyed after it, since tweens may still refer to
    // these when a test ends.
    float value = 0;
    Trace trace;
    Engine engine;
};

TEST_F(TweenTest, MovesFromTheStartValueToTheEndAndCompletesOnce) {
    value = 10;
    auto t = Move(value, 20, 1).OnComplete([&] { trace.push_back("complete"); });
    EXPECT_EQ(Run(value, 5), (std::vector<float>{12.5f, 15, 17.5f, 20, 20}));
    EXPECT_EQ(trace, (Trace{"complete"}));
    EXPECT_FALSE(t.IsActive()) << "auto-killed";
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValueIsReadThen) {
    auto t = Move(value, 10, 0.5).SetDelay(0.5).OnStart([&] {
        trace.push_back("start at " + std::to_string(value));
    });
    engine.Frame();
    value = 4;  // changed during the delay: the tween starts from here
    EXPECT_TRUE(trace.empty());
    // The delay ends in the first of these frames, with value still at 4. One frame later, half
    // the duration, it is 4 + (10 - 4) / 2 = 7.
    EXPECT_EQ(Run(value, 3), (std::vector<float>{4, 7, 10}));
    EXPECT_EQ(trace, (Trace{"start at 4.000000"}));
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    float restart = 0, yoyo = 0, endless = 0;
    Move(restart, 1, 0.5).SetLoops(2, LoopType::Restart);
    Move(yoyo, 1, 0.5).SetLoops(2, LoopType::Yoyo);
    auto forever = Move(endless, 1, 0.5).SetLoops(-1, LoopType::Yoyo);
    std::vector<float> r, y, e;
    for (int i = 0; i < 6; ++i) {
        engine.Frame();
        r.push_back(restart);
        y.push_back(yoyo);
        e.push_back(endless);
    }
    // The first loop ends on frame 2. Restart already shows the new loop's start there, 0, and
    // holds 1 after the last loop; Yoyo shows 1 at the turn and finishes its second loop back at
    // 0.
    EXPECT_EQ(r, (std::vector<float>{0.5f, 0, 0.5f, 1, 1, 1}));
    EXPECT_EQ(y, (std::vector<float>{0.5f, 1, 0.5f, 0, 0, 0}));
    EXPECT_EQ(e, (std::vector<float>{0.5f, 1, 0.5f, 0, 0.5f, 1}));
    EXPECT_TRUE(forever.IsActive());
    forever.Kill();
    EXPECT_FALSE(forever.IsActive());
}

TEST_F(TweenTest, SequencePlacesTweensAndCallbacksOnOneTimeline) {
    float a = 0, b = 0;
    auto seq = tweens().Sequence().Pause().SetId("seq").OnComplete([&] { trace.push_back("done"); });
    // On the timeline a rises from 0 to 0.5 s, a gap runs to 0.75, and b rises until 1.25. Join
    // starts together with the tween appended last, at 0.75, and neither it nor the Insert at 0
    // reaches past 1.25, so that is the total.
    seq.Append(Move(a, 1, 0.5))
        .AppendInterval(0.25)
        .Append(Move(b, 1, 0.5))
        .Join(Move(a, 0, 0.25).OnStart([&] { trace.push_back("join starts at a=" + std::to_string(a)); }))
        .Insert(0, tweens().To<float>([] { return 0.f; }, [&](float) {}, 1, 0.25))
        .InsertCallback(0.5, [&] { trace.push_back("at 0.5"); })
        .InsertCallback(1.25, [&] { trace.push_back("at end"); });
    EXPECT_DOUBLE_EQ(seq.Duration(), 1.25);
    engine.RunFrames(3);
    EXPECT_EQ(a, 0) << "built paused";
    seq.Play();
    std::vector<std::pair<float, float>> seen;
    for (int i = 0; i < 6; ++i) {
        engine.Frame();
        seen.push_back({a, b});
        // A marker between frames: the callback at 0.5 must have fired by the second frame, and
        // the joined tween must not have started.
        if (i == 1) trace.push_back("frame 2");
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<float, float>>{{0.5f, 0}, {1, 0}, {1, 0}, {0, 0.5f}, {0, 1}, {0, 1}}));
    EXPECT_EQ(trace, (Trace{"at 0.5", "frame 2", "join starts at a=1.000000", "at end", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, SequenceEaseWarpsTheWholeTimeline) {
    auto seq = tweens().Sequence().SetEase(Ease::InQuad);
    seq.Append(Move(value, 1, 1));
    engine.RunFrames(2);
    // The inner tween is linear, so the curve comes from the sequence: 0.5 squared is 0.25.
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, KillByIdStopsWithoutCompletingUnlessAsked) {
    float other = 0;
    Move(value, 1, 1).SetId("fade").OnComplete([&] { trace.push_back("fade done"); });
    Move(other, 1, 1).SetId("move").OnComplete([&] { trace.push_back("move done"); });
    engine.Frame();
    EXPECT_TRUE(tweens().IsTweening("fade"));
    tweens().Kill("fade");
    // The second argument asks for completion: other jumps to its end and its callback fires,
    // while value stays at 0.25.
    tweens().Kill("move", true);
    EXPECT_FALSE(tweens().IsTweening("fade"));
    EXPECT_EQ(Run(value, 4), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(other, 1);
    EXPECT_EQ(trace, (Trace{"move done"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresEveryCallback) {
    float a = 0, b = 5;
    auto seq = tweens().Sequence().Pause();
    seq.Append(Move(a, 1, 1).OnComplete([&] { trace.push_back("a done"); }))
        .InsertCallback(2, [&] { trace.push_back("at 2"); })
        .Insert(3, Move(b, 7, 1).OnStart([&] { trace.push_back("b starts"); }))
        .OnComplete([&] { trace.push_back("done"); });
    // The sequence is paused and no frame has run since it was built, so this call alone carries
    // it through. The callbacks come in timeline order: 1, 2, 3 and then 4 s.
    seq.Complete();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(trace, (Trace{"a done", "at 2", "b starts", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, RewindShowsTheStartAndRestartPlaysAgain) {
    value = 2;
    // With auto-kill on, the finished sequence would be gone and there would be nothing to rewind.
    // With it off, the test has to kill the sequence itself.
    auto seq = tweens().Sequence().SetAutoKill(false);
    seq.Append(Move(value, 4, 0.5)).InsertCallback(0.5, [&] { trace.push_back("end"); });
    engine.RunFrames(3);
    EXPECT_EQ(value, 4);
    EXPECT_TRUE(seq.IsComplete());
    seq.Rewind();
    EXPECT_EQ(value, 2);
    engine.RunFrames(2);
    EXPECT_EQ(value, 2) << "rewound sequences stay paused";
    seq.Restart();
    EXPECT_EQ(Run(value, 2), (std::vector<float>{3, 4}));
    EXPECT_EQ(trace, (Trace{"end", "end"}));
    seq.Kill();
}

TEST_F(TweenTest, LoopingSequenceFiresItsEndCallbacksEveryLoop) {
    auto seq = tweens().Sequence().SetLoops(3);
    seq.Append(Move(value, 1, 0.5)).InsertCallback(0.5, [&] { trace.push_back("end"); });
    // 0.4 s frames never land on a loop's end.
    static_cast<ManualClock&>(engine.clock()).SetFrameDuration(0.4);
    // The loop ends at 0.5, 1.0 and 1.5 s are crossed in frames 2, 3 and 4, which reach 0.8, 1.2
    // and 1.6 s. The fifth frame shows that nothing fires afterwards.
    engine.RunFrames(5);
    EXPECT_EQ(trace, (Trace{"end", "end", "end"}));
}

TEST_F(TweenTest, FreedTargetKillsItsTweensAndKillTargetFindsThem) {
    auto* object = GameObject::Create("T");
    auto* target = object->AddComponent<Target>();
    int writes = 0, writesAfterFree = 0;
    const LifeToken life = target->Lifetime();
    auto t = tweens()
                 .To<float>([target] { return target->value; },
                            [&, target](float v) {
                                // The token tells whether the target still exists; reading through
                                // the pointer after the target is freed would be undefined.
                                if (!IsAlive(life))
                                    ++writesAfterFree;
                                else
                                    target->value = v, ++writes;
                            },
                            1, 1)
                 .SetTarget(target);
    engine.Frame();
    Destroy(object);  // carried out at the end of the next frame
    engine.RunFrames(3);
    EXPECT_FALSE(t.IsActive());
    // One write in the frame before Destroy and one in the frame that ends by freeing the object.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(writesAfterFree, 0);

    auto* other = GameObject::Create("U")->AddComponent<Target>();
    auto u = Move(other->value, 1, 1).SetTarget(other);
    tweens().KillTarget(other);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0, real = 0;
    Move(scaled, 1, 0.5);
    Move(real, 1, 0.5).SetUnscaled();
    engine.clock().SetTimeScale(0);
    engine.RunFrames(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 0.5f);
}

TEST_F(TweenTest, PunchAndShakeSwingAroundTheStartAndReturnToIt) {
    Vector2 scale{1, 1};
    float angle = 30;
    tweens().Punch<Vector2>([&] { return scale; }, [&](Vector2 v) { scale = v; }, {0.5f, 0.5f}, 1, 1);
    tweens().Shake<float>([&] { return angle; }, [&](float v) { angle = v; }, 5, 1, 8);
    float biggest = 0, widest = 0;
    for (int i = 0; i < 3; ++i) {
        engine.Frame();
        // Only growth above the start counts here, while the shake is measured both ways. The
        // limits below are the strengths passed in, 0.5 and 5.
        biggest = std::max(biggest, scale.x - 1);
        widest = std::max(widest, std::abs(angle - 30));
    }
    EXPECT_GT(biggest, 0.1f);
    EXPECT_LE(biggest, 0.5f);
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, 5);
    engine.Frame();
    // Compared exactly: at 1 s, the fourth frame, the swing may leave no remainder.
    EXPECT_EQ(scale, (Vector2{1, 1}));
    EXPECT_EQ(angle, 30);
}

TEST_F(TweenTest, ColourAndVectorTweensInterpolateEveryChannel) {
    Color colour = Color::Black();
    Vector2 position{0, 0};
    tweens()
        .To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 0.5)
        .SetEase(Ease::Linear);
    tweens()
        .To<Vector2>([&] { return position; }, [&](Vector2 p) { position = p; }, {10, -20}, 0.5)
        .SetEase(Ease::Linear);
    engine.Frame();
    // Black starts with alpha 1, so on its way to 0 it is at 0.5 halfway.
    EXPECT_EQ(colour, (Color{0.5f, 0.25f, 0, 0.5f}));
    EXPECT_EQ(position, (Vector2{5, -10}));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweensWhileTheyRun) {
    float a = 0, b = 0;
    // Runs while the engine is stepping the tweens; it removes one that has yet to move in this
    // frame and adds another. The new tween must not advance until the next frame.
    Move(a, 1, 0.25).SetId("a").OnComplete([&] {
        tweens().Kill("b");
        Move(b, 1, 0.25).SetId("c");
    });
    Move(b, 5, 1).SetId("b");
    engine.Frame();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0) << "b was killed before it moved; c starts next frame";
    engine.Frame();
    EXPECT_EQ(b, 1);
}

}  // namespace
}  // namespace gridlark::platform
