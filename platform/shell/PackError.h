#pragma once

namespace platform {

/// Why a pack update installed nothing.
enum class PackError { NoNewVersion, Network, BadArchive, BadSignature, Storage };

}
