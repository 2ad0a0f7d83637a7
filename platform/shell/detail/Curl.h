#pragma once

#include "shell/Transport.h"

namespace platform {

// `certificateFile` replaces the system's authorities when it is not empty.

/// TCP to a loopback host, and TLS with a verified certificate to any other.
std::unique_ptr<SocketTransport> makeCurlSocket(std::string certificateFile);
std::unique_ptr<HttpTransport> makeCurlHttp(std::string certificateFile);

bool isLoopbackHost(std::string_view host);
/// The schemes that a redirect from this address may lead to: what began under TLS stays under it.
const char* redirectProtocols(std::string_view url);

}
