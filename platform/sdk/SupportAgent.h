#pragma once

#include "sdk/SdkAgent.h"

namespace platform::sdk {

/// Stands for the support desk. Its conversation and help pages are a panel, "sandboxSupport", that says what would
/// open there and closes with its button "sandboxClose" or the back key; everything else is only recorded.
class SupportAgent final : public SdkAgent {
public:
    using SdkAgent::SdkAgent;

private:
    Value perform(std::string_view function, const Value& arguments) override;
};

}
