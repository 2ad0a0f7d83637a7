#include "Controllers/Guide/GuideControl.h"

#include "Controllers/Guide/GuideSteps.h"
#include "Controllers/Quests/EventControl29.h"
#include "Model/Theme/Theme.h"
#include "Model/User.h"
#include "UI/Guide/StarterTaskBar.h"
#include "UI/common/Scene.h"
#include "Utils/Stage.h"
#include "plugins/Facebook.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

constexpr double kTaskBarDelay = 0.5;

std::string nameOf(GuideType step) {
    switch (step) {
    case GuideType::task1: return "task1";
    case GuideType::task2: return "task2";
    case GuideType::task3: return "task3";
    case GuideType::task1tips: return "task1tips";
    case GuideType::fbToOldId: return "fbToOldId";
    default: return std::to_string(static_cast<int>(step));
    }
}

std::string entryOf(GuideType step) {
    return "&" + nameOf(step) + "$";
}

std::string recordKey(std::int64_t userId) {
    return fmt::format("GuideControl_Save_Str{}", userId);
}

}

bool GuideControl::isOpen() {
    std::optional<bool>& known = getInstance().hasGuideRes_;
    if (!known) known = files().exists("userGuide/welcome.csb");
    return *known;
}

void GuideControl::setUID(std::int64_t userId) {
    uid_ = userId;
    record_ = preferences().getString(recordKey(userId));
}

bool GuideControl::isOverGuide(GuideType step) const {
    // An account that began on another device gets no guide here, so nothing must wait for its end.
    if (step == GuideType::AllOver && uid_ && !isOverGuide(GuideType::StartGuide)) return true;
    return record_.find(entryOf(step)) != std::string::npos;
}

void GuideControl::overGuide(GuideType step) {
    if (!uid_ || isOverGuide(step)) return;
    record_ += entryOf(step);
    preferences().setString(recordKey(*uid_), record_);
    if (step == GuideType::task1tips) return;
    const int id = static_cast<int>(step);
    Splunk::send(Value::map({{"guide", id < 0 ? Value(nameOf(step)) : Value(id)}}));
}

void GuideControl::setTypeParent(GuideType step, Ref<Node> node, Callback<bool()> signal) {
    targets_[step] = {node, std::move(signal)};
}

GuideControl::Target GuideControl::typeParent(GuideType step) const {
    const auto found = targets_.find(step);
    return found == targets_.end() ? Target{} : found->second;
}

void GuideControl::notify(GuideMsg message) {
    using enum GuideOverType;
    if (!isOverGuide(GuideType::StartGuide)) return;
    switch (message) {
    case GuideMsg::EnterLobby: return onEnterLobby();
    case GuideMsg::EnterTheme: return guide(GuideType::NewUserTask, End);
    case GuideMsg::LevelUp:
        if (taskNode_) taskNode_->freshLevel();
        return guide(GuideType::LevelUp, Start);
    case GuideMsg::CloseFbDialog:
        // The dialog also leaves when the whole lobby does, and then this never runs.
        quor::scene()->after(0, call([this] {
                                 guide(GuideType::LobbyFooterBonus, End);
                                 guide(GuideType::OpenQuest, Start);
                             }));
        return;
    case GuideMsg::OpenStore: guide(GuideType::DailyBonus, Start); return guide(GuideType::StampMe, Start);
    case GuideMsg::OverSpin:
        if (EventControl29::getInstance().isOpen()) guide(GuideType::Quest, Start);
        guide(GuideType::StampCard, Start);
        if (taskNode_) taskNode_->freshTask();
        return;
    }
}

void GuideControl::onEnterLobby() {
    using enum GuideOverType;
    // A guest's first visit begins with the offer to connect, and the guide follows when that has closed.
    const bool connected = Facebook::getInstance().isLoggedIn();
    if (connected || User::getInstance().login_count > 1) guide(GuideType::LobbyFooterBonus, End);
    guide(GuideType::LobbyStampCard, End);
    guide(GuideType::Mission, Start);
    // The mission step shows once. Left before its end, by a restart or a lobby built anew, it would hold back for
    // good what waits for the guide's end: that ends here instead.
    if (isOverGuide(GuideType::Mission) && !isShowing(GuideType::Mission)) overGuide(GuideType::AllOver);
    // Waits for the go button of the quest's introduction, which a guest presses as well.
    guide(GuideType::OpenQuest, Start);
    guide(GuideType::FirstInTheme, End);
}

void GuideControl::guide(GuideType step, GuideOverType kind) {
    if (isOverGuide(step) || (running_[step] && running_[step]->isInScene())) return;
    const StepReport report{
        .started = call([=, this] {
            if (kind == GuideOverType::Start) overGuide(step);
        }),
        .finished = call([=, this] {
            if (kind == GuideOverType::End) overGuide(step);
            onStepOver(step);
        }),
    };
    if (step == GuideType::NewUserTask) return showStarterTasks(report.finished, kTaskBarDelay);
    running_[step] = runGuideStep(step, report);
}

bool GuideControl::isShowing(GuideType step) const {
    const auto found = running_.find(step);
    return found != running_.end() && found->second && found->second->isInScene();
}

void GuideControl::onStepOver(GuideType step) {
    switch (step) {
    case GuideType::LobbyFooterBonus: return guide(GuideType::FirstInTheme, GuideOverType::End);
    case GuideType::DailyBonus: return guide(GuideType::StampMe, GuideOverType::End);
    case GuideType::NewUserTask: return guide(GuideType::Quest, GuideOverType::Start);
    case GuideType::Mission: return overGuide(GuideType::AllOver);
    default: return;
    }
}

void GuideControl::showStarterTasks(Callback<> finished, double delay) {
    const Ref<Theme> theme = typeParent(GuideType::NewUserTask).node.as<Theme>();
    if (!theme || !uid_) return;
    theme->after(delay, call([=, this] {
                     if (taskNode_) return;
                     // The bar would be drawn over the view that covers the machine while it loads.
                     if (Scene::current()->layer()->findChild("loading")) return showStarterTasks(finished, 0);
                     // The player left between the last reward and the bar's closing.
                     if (StarterTasks::firstOpen() > StarterTasks::kCount) return finished();
                     const Owned<StarterTaskBar> bar = create<StarterTaskBar>(*theme, StarterTasks(*uid_), finished);
                     bar->show();
                     taskNode_ = bar;
                 }));
}

}
