/*
 * Declares the lobby scene, its footer, its tab views and the cells for their rows. Data reaches a
 * tab through the one pure virtual setData(), so whoever holds a tab can fill it without knowing
 * which kind it is. TourView is a table whose row handling sits in virtual members, and
 * TourHisView reuses that table by replacing them, while the rules view ignores the data it is
 * given.
 */
#pragma once

#include "Controllers/Progress/TourLobbyControl.h"
#include "UI/common/Scene.h"

namespace platform {
class Button;
class Label;
class PageView;
class Progress;
class Sprite;
class TableView;
}

namespace casino {

/// The tournament lobby: the header, one of three tabs, and their footer.
class TourLobbyScene final : public Scene {
public:
    Ref<TourLobbyControl> control() const { return control_; }

protected:
    void onEnter() override;
    void onExit() override;

private:
    Owned<TourLobbyControl> control_;
};

/// The three tab buttons; the one shown is disabled.
class TourFooterView final : public Node {
public:
    // The view is created without a control and gets it here; until then control_ refers to
    // nothing.
    void setControl(TourLobbyControl& control) { control_ = control; }
    void enterTab(TourLobbyControl_FLAGS tab);

protected:
    void init() override;

private:
    Ref<TourLobbyControl> control_;
    std::vector<Ref<Button>> buttons_;
};

/// What a tab shows.
class TourTabView : public Node {
public:
    virtual void setData(const Value& data) = 0;
};

/// One running tournament: its machine, bet, time, players and pool.
class TourLobbyCellView final : public Node {
public:
    void setData(const Value& record);
    bool isEnable() const;
    bool isFinished() const;
    void showNeedLevel();
    void setPressed(bool pressed);
    const Value& record() const { return record_; }

protected:
    void init() override;

private:
    double timeLeft() const;
    void setLeftLabel();
    void updateLeftLabel();

    Value record_;
    Ref<Sprite> background_, icon_, lock_;
    Ref<Node> iconHolder_;
    Ref<Label> bet_, time_, players_, pool_;
    Ref<Progress> bar_;
    Ref<Node> banner_;
};

/// The running tournaments, four rows in sight.
class TourView : public TourTabView {
public:
    void setData(const Value& data) override;

protected:
    void init() override;
    // The virtual members from here to tapRow() are what a subclass changes to put other rows in
    // the same table. TourHisView replaces all five and inherits setData() and init() as they are.
    virtual std::string_view headerPicture() const { return "tournaments/cell1.png"; }
    virtual int rowCount() const;
    virtual void buildRow(Node& cell);
    virtual void fillRow(Node& cell, int row);
    virtual void tapRow(int row);

    // Starts as an empty map, so there is a value to read before the first setData().
    Value data_ = Value::map();
    std::map<int, bool> downloading_;
    Ref<TableView> table_;
};

/// One past tournament.
class TourHisCellView final : public Node {
public:
    void setData(const Value& record);
    void shareTournament();

protected:
    void init() override;

private:
    Value record_;
    Ref<Node> iconHolder_;
    Ref<Label> prize_, rank_, date_;
};

/// The player's past tournaments.
class TourHisView final : public TourView {
protected:
    std::string_view headerPicture() const override { return "tournaments/hiscell1.png"; }
    int rowCount() const override;
    void buildRow(Node& cell) override;
    void fillRow(Node& cell, int row) override;
    // Tapping a past tournament does nothing; without this override the tap would reach
    // TourView::tapRow().
    void tapRow(int) override {}
};

/// Two pages of rules.
class TourHelpView final : public TourTabView {
public:
    // The data is ignored, but the override must exist: the base declares it pure virtual, and the
    // class could not be created without it.
    void setData(const Value&) override {}

protected:
    void init() override;

private:
    void addPage(std::string_view title, const std::vector<std::string_view>& lines, double lineHeight,
                 const std::vector<int>& bullets);
    void placeDot();

    Ref<PageView> pages_;
    Ref<Sprite> dot_;
};

}
