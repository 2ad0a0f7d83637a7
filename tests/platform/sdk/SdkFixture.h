#pragma once

#include "platform/widgets/StageFixture.h"
#include "sdk/PluginManager.h"

namespace platform::sdk {

class SdkFixture : public StageFixture {
protected:
    SdkFixture() { manager.emplace(); }

    /// Kills the app and starts it again on the same profile.
    void restartAs(TargetPlatform platform) {
        manager.reset();
        restart(platform);
        manager.emplace();
    }

    ResultCallback listener() {
        return call([this](int code, const std::string& text) {
            codes_.push_back(code);
            message = text;
        });
    }
    Ref<SdkAgent> load(std::string_view name) {
        const Ref<SdkAgent> agent = plugins().loadPlugin(name);
        agent->setCallback(listener());
        return agent;
    }

    /// The codes that have arrived since the last call, after one more frame.
    std::vector<int> codes() {
        step();
        return std::exchange(codes_, {});
    }
    /// The latest message.
    Value json() const { return Value::fromJson(message).value_or(Value()); }

    bool sees(std::string_view name) { return static_cast<bool>(scene->findDescendant(name)); }
    void tapNode(std::string_view name) { tap(scene->descendant(name)->worldBox().center()); }

    std::optional<PluginManager> manager;
    std::string message;

private:
    std::vector<int> codes_;
};

}
