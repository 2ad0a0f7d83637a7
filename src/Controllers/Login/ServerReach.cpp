/*
 * Joins the socket's state and the login's state into one answer.
 */
#include "Controllers/Login/ServerReach.h"

#include "Controllers/Login/LoginControl.h"
#include "Utils/Socket.h"

namespace casino {

bool canReachServer() {
    return quor::potp().isConnected() && !LoginControl::getInstance().isLoggingIn();
}

}
