#pragma once

#include "Controllers/Controller.h"

namespace casino {

/// The publisher's SDK.
// TODO(publisher): not built yet; behaves as a closed feature.
class Nuvi : public Singleton<Nuvi> {
public:
    void guestLogin() {}
    void log(std::string_view code, const Value& data = {}) {}
};

}
