#pragma once

#include "UI/common/ImageDialog.h"

#include <array>

namespace platform {
class Progress;
}

namespace casino {

struct ChallengeTask {
    enum class Kind { FindSymbol, WinWithSymbol, WinFreeSpins, WinSpins, WinCoins, EarnGems, WinMaxBets };

    Kind kind = Kind::FindSymbol;
    std::int64_t amount = 0;
    int symbol = 0;
    int times = 0;
};

struct ChallengeData {
    /// Per cent; from 100 on the challenge is complete.
    int challenge_progress = 0;
    ChallengeTask challenge_desc = {};
    /// The coins, and the second reward.
    std::array<Coins, 2> challenge_reward = {};
    int challenge_id = 0;
    /// Called when the dialog is closed.
    Callback<> event = {};
};

/// The small bar under the challenge button.
class ChaProgress final : public Node {
public:
    /// Wraps round, so 100 shows as empty.
    void setPercent(int percent);
    /// Where the end cap stands at a percentage.
    static double capX(int percent);

private:
    void init() override;

    Ref<Progress> bar_;
    Ref<Node> cap_;
};

/// A button that shows the progress of a machine's challenge and opens its dialog.
class Challenge final : public Node {
public:
    explicit Challenge(int themeId) : themeId_(themeId) {}

    void setPercent(int percent);
    void setData(ChallengeData data, bool open = false);

private:
    void init() override;
    void openDialog() const;

    int themeId_;
    ChallengeData data_;
    Ref<ChaProgress> progress_;
    int shownPercent_ = 0;
};

/// The task, the progress and the rewards of a challenge.
class ChaDialog : public ImageDialog {
public:
    ChaDialog(ChallengeData data, int themeId) : ImageDialog(data.event), data_(std::move(data)), themeId_(themeId) {}

    /// The picture of a further icon; empty for none.
    virtual std::string getChallengeIcon(int /*challengeId*/) const { return {}; }
    /// Empty for a task of an unknown kind.
    Owned<Node> getTaskNode(const ChallengeTask& task) const;

private:
    void initLayout() override;
    bool isComplete() const { return data_.challenge_progress >= 100; }
    void addRewards();
    void addButton(std::string_view name, Vec2 position, std::string_view normal, std::string_view pressed);
    void addProgress();

    ChallengeData data_;
    int themeId_;
};

}
