#include "Controllers/Guide/GuideControl.h"

#include "engine/Node.h"
#include "plugins/Splunk.h"
#include "shell/Files.h"
#include "shell/Preferences.h"

namespace casino {
namespace {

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

void GuideControl::notify(GuideMsg) {}

}
