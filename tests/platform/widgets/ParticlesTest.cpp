/*
 * Builds particle emitters from small JSON files and checks how many particles live, where they
 * are and when the emitter goes away. Each test writes its own settings, lets time pass and
 * compares the result with numbers worked out from rate, life and duration. Automatic removal is
 * watched through a Ref that turns empty.
 */
#include "platform/widgets/StageFixture.h"

namespace platform {
namespace {

class ParticlesTest : public StageFixture {
protected:
    Ref<Particles> addParticles(std::string_view json) {
        writeFile("sparks.plist", json);
        return scene->add<Particles>({.position = {100, 100}}, "sparks.plist");
    }
};

TEST_F(ParticlesTest, ItEmitsAtItsRateUpToItsCountAndIdlesAtRateZero) {
    // A rate of 30 and a life of 2 s would keep 60 particles alive, so the count of 40 is what
    // limits them after 1.9 s.
    const auto particles = addParticles(R"({"rate": 30, "life": 2, "count": 40})");
    particles->setAutoRemove(true);
    wait(1);
    EXPECT_NEAR(particles->particleCount(), 30, 1);
    wait(0.9);
    EXPECT_EQ(particles->particleCount(), 40);
    particles->setEmissionRate(0);
    wait(3);
    // A rate of zero is not an end: the emitter stays, even when empty and set to remove itself,
    // until stop() is called.
    ASSERT_TRUE(particles);
    EXPECT_EQ(particles->particleCount(), 0);
    particles->stop();
    step();
    EXPECT_FALSE(particles);
}

TEST_F(ParticlesTest, ItOutlivesItsDurationByItsLastParticle) {
    const auto particles = addParticles(R"({"life": 5})");
    particles->setDuration(0.5);
    // Replaces the 5 s of the file. The last particles are born at about 0.5 s and die at about
    // 1.5 s, between the two waits.
    particles->setLife(1);
    particles->setAutoRemove(true);
    wait(1.4);
    ASSERT_TRUE(particles);
    EXPECT_FALSE(particles->isEmitting());
    wait(0.2);
    EXPECT_FALSE(particles);
}

TEST_F(ParticlesTest, ABurstComesAtOnceAndAgainAtARestart) {
    const auto particles = addParticles(R"({"duration": 0, "count": 25, "life": 0.5})");
    step();
    EXPECT_EQ(particles->particleCount(), 25);
    wait(1);
    EXPECT_EQ(particles->particleCount(), 0);
    particles->restart();
    step();
    EXPECT_EQ(particles->particleCount(), 25);
}

TEST_F(ParticlesTest, ParticlesFlyFallAndStayBehindUnlessAttached) {
    const auto particles = addParticles(
        R"({"duration": 0, "count": 1, "life": 9, "angle": 0, "speed": 50, "gravity": [0, -40], "color": [0, 255, 0]})");
    // The first step emits, the other 60 make one second of flight: x = 100 + 50 and y = 100 - 40
    // / 2 = 80.
    step(61);
    particles->setPosition(300, 300);
    EXPECT_EQ(pixelAt(150, 80), kGreen);
    // Attached, the particle keeps its offset of (50, -20) from the emitter, now at (300, 300).
    particles->setAttached(true);
    EXPECT_EQ(pixelAt(350, 280), kGreen);
}

TEST_F(ParticlesTest, DamagedAndAbsurdFilesDoNoHarm) {
    const auto damaged = addParticles("<plist>");
    damaged->setAutoRemove(true);
    const auto absurd = addParticles(R"({"count": 1e300, "rate": 1e300, "life": [-5, 0], "size": -3, "spin": "x"})");
    step(3);
    // Draws a picture as well, so that the absurd values also pass through rendering.
    engine().capture();
    EXPECT_FALSE(damaged);
    EXPECT_THAT(takeProblems(), testing::ElementsAre(testing::HasSubstr("damaged")));
    EXPECT_EQ(absurd->particleCount(), ParticleSettings::kMaxCount);
}

}
}
