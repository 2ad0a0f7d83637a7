#pragma once

#include "Model/Theme/ThemeFeature.h"

namespace casino {

/// The base of components that shape what lies around a result on a classic column. The reel first finishes what is
/// rolling in, then rolls a lead-in, then the result, and then a tail. On the server's strips it stops at once.
class StopGate : public ThemeFeature {
public:
    using ThemeFeature::ThemeFeature;

    void cleanStatus() override;
    bool checkColEnterStop(const SymbolList& result, int reel) final;

protected:
    /// Whether a queue, which is not empty, starts in the middle of something that must not be cut.
    virtual bool isMidRun(const SymbolList& /*queue*/) const { return false; }
    /// Asked once a spin. An answer replaces the queue and holds the reel for a cell, and then while `isMidRun`.
    virtual std::optional<SymbolList> leadIn(const SymbolList& /*result*/, int /*reel*/) { return std::nullopt; }
    /// An answer replaces the queue as the result starts to roll in.
    virtual std::optional<SymbolList> tail(const SymbolList& /*result*/, int /*reel*/) { return std::nullopt; }

    SymbolList& queueOf(int reel) const;
    /// How many draws make a random strip: the given number or 1 to 20, and a column's worth.
    int stripDraws(std::optional<int> length) const;

private:
    /// The reels that may stop, and those whose lead-in has been asked for, in this spin.
    List<int> colCheckedFlag, colRetCheckedFlag;
};

}
