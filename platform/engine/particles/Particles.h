#pragma once

#include "core/Random.h"
#include "engine/Node.h"
#include "engine/Picture.h"
#include "engine/particles/ParticleSettings.h"

#include <vector>

namespace platform {

/// Emits particles around its origin, from the moment it enters the scene.
class Particles : public Node {
public:
    /// A missing file is reported and a damaged one logged; both give an emitter that is finished at once.
    explicit Particles(std::string_view file);

    /// The live particles go on to their end.
    void stop() { emitting_ = false; }
    /// Drops the live particles and emits from the beginning.
    void restart();
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// Particles a second. At 0 the emitter idles but is not finished.
    void setEmissionRate(double rate) { settings_.rate = rate; }
    double emissionRate() const { return settings_.rate; }
    /// Seconds of emission, counted from its beginning; absent for no end.
    void setDuration(std::optional<double> seconds) { settings_.duration = seconds; }
    /// The seconds that each new particle lives.
    void setLife(double seconds) { settings_.life = {seconds, seconds}; }
    /// Whether live particles move with the emitter, or stay behind as a trail.
    void setAttached(bool attached) { settings_.attached = attached; }
    /// Removes the node once it has stopped emitting and its last particle has gone.
    void setAutoRemove(bool remove) { autoRemove_ = remove; }

    NodeInfo describe() const override;

protected:
    void onStep(double dt) override;
    void draw(Canvas& canvas, const Pen& pen) const override;

private:
    struct Particle {
        /// Where in the world the emitter stood at its birth.
        Vec2 birthplace;
        Vec2 start;
        Vec2 velocity;
        double age = 0;
        double life = 0;
        double size = 0;
        double endSize = 0;
        double rotation = 0;
        double spin = 0;
    };

    int dueCount(double dt);
    void emit(int count);
    Particle makeParticle(Vec2 birthplace);
    void drawParticle(Canvas& canvas, const Pen& pen, const Particle& particle, Vec2 origin) const;

    std::string file_;
    ParticleSettings settings_;
    Picture picture_;
    Random random_;
    std::vector<Particle> particles_;
    std::optional<Vec2> lastOrigin_;
    double elapsed_ = 0;
    /// The part of a particle that earlier frames left over.
    double owed_ = 0;
    bool emitting_ = true;
    bool autoRemove_ = false;
};

}
