/*
 * Picks which of the two header classes gets built, by a switch that `LoginControl` keeps.
 */
#include "UI/Header/Header.h"

#include "Controllers/Login/LoginControl.h"
#include "UI/Header/HeaderNode.h"
#include "UI/Header/HeaderNode_f2.h"

namespace casino {

Owned<Header> Header::make() {
    if (LoginControl::getInstance().newerScreens.header) return create<HeaderNode_f2>(HeaderLook::current());
    return create<HeaderNode>();
}

}
