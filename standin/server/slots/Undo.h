#pragma once

#include "server/Handlers.h"

namespace standin {

/// Notes what one result changes in the account. The client may drop results that it has not shown, and other
/// messages may change the account in between, so what is kept is the difference and not a snapshot.
class UndoNote {
public:
    explicit UndoNote(Account& account);

    /// `forced` is the forced episode that the result used up, if any.
    void file(int spinIndex, const Value& forced);

private:
    Account& account_;
    Value before_;
};

/// Takes back the results of the last batch from this spin index on.
void undoResults(Request& request, int fromIndex);
/// Makes the results so far final.
void keepResults(Account& account);

}
