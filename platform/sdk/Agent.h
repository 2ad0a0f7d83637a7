#pragma once

#include "core/Callback.h"
#include "core/Value.h"

#include <string>
#include <string_view>

namespace platform::sdk {

/// The outcome of an SDK's work: a code, and a text that is often JSON. It comes on a later frame.
using ResultCallback = Callback<void(int code, const std::string& message)>;

enum class AgentMode {
    Working,
    Failing, ///< present, but every piece of work ends in its failure code
    Absent,
};

/// The base of every sandbox object that stands where a third party's SDK would. None of them leaves the computer.
class Agent : public Object {
public:
    explicit Agent(std::string_view name) : name_(name) {}

    const std::string& name() const { return name_; }

protected:
    bool isFailing() const;
    /// Adds a call to the plug-in manager's record.
    void record(std::string_view function, const Value& arguments = Value::list()) const;
    static void answerLater(const ResultCallback& callback, int code, std::string message);

private:
    std::string name_;
};

}
