#pragma once

#include "ThemeControls/ThemeControl.h"

namespace casino {

class TourLayoutDialog;
class TourPanel;

/// The spin controller of one tournament visit: a fixed bet, a countdown, stars, and an end notice.
class TournamentControl : public ThemeControl {
public:
    TournamentControl(Value tournamentId, Theme& machine);

    /// Runs a new tournament lobby.
    static void runLobbyScene();

    std::vector<std::string_view> getCmds() const override;
    void oncmd(std::string_view cmd, const Value& data) override;
    void onExit() override;
    void setFooter(Footer& bar) override;
    void initBet(std::optional<Bet> = {}, std::optional<List<Bet>> = {}) override {}
    void updateUnlockBets(const List<Bet>&) override {}
    void spin() override;
    void setNextSpin(const Value& result = {}) override;
    void genSpecials() override;

    void sendInitCmd();
    /// Listens to status pushes again, for a scene entered anew with this controller in place.
    void registerStatusCmd();
    /// Nothing is held beyond the scene, so there is nothing to let go.
    void cleanup() {}
    void setBet(Bet perLine);
    void tournament_status(const Value& status);
    void countDown();
    /// Ends the tournament when its time is up, and says so.
    bool checkFinish();
    void endTournament();

    // The stars.

    void configStarItem();
    Vec2 getSelfPosition() const;
    Owned<Node> getExtraStarsNode(int stars) const;
    Owned<Node> getExtraStarsAnimation(int stars) const;

    Value tournament_id;
    Ref<TourPanel> tourPanel;
    std::int64_t tournament_stars = 0;
    double tournament_time_left = 0;
    std::optional<double> startTime;
    Value status;
    bool showPanel = false;
    Ref<TourLayoutDialog> wellDone;
    /// Once the tournament has ended, no spin starts any more.
    bool isOver = false;

protected:
    void init() override;
    void applyBetChange(std::optional<int>) override {}
    std::vector<ResultStep> getHandleProcess() override;
    void free_spins(Value& result) override;
    void bonus_game(Value& result) override;
    void big_win(Value& result) override;
    void fiveofakind(Value& result) override;
    void mega_win(Value& result) override;

private:
    struct StarCell {
        Symbol key;
        CellPos pos;
    };
    struct Celebration {
        const char* layout;
        double duration;
        int shake;
        std::int64_t stars;
        Vec2 mark;
    };

    void onEnterTournament(const Value& reply);
    void onEndReport();
    /// The end notice, at most once a visit; its buttons lead to the tournament lobby.
    void showEndNotice();
    /// Chance symbols in place of the result of the spin under way.
    void setStopRet();
    void handle_tournament_stars(Value& result);
    void playStarCell(const StarCell& cell);
    void addStars(std::int64_t stars);
    void celebrate(const Celebration& celebration);

    std::vector<StarCell> star_items;
    Value retStars;
    bool gotStatus_ = false;
};

}
