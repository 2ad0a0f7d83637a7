#pragma once

#include "Prelude.h"

namespace casino {

/// Records that must survive a restart, kept as JSON text in one store of the shell.
class Database : public Object {
public:
    explicit Database(std::string dbName);

    /// An absent value clears the record.
    void set(std::string_view key, const Value& value);
    /// A record that was never set, was cleared or is damaged gives the fallback.
    Value get(std::string_view key, const Value& fallback = {}) const;

private:
    std::string dbName_;
};

}
