#pragma once

#include "Model/Theme/Effects.h"
#include "UI/common/LayoutNode.h"

namespace casino {

/// The little machine that offers to multiply a pack just bought.
// TODO(lucky spin): not built yet; behaves as a closed feature.
class XtraSpinDialog final : public LayoutNode {
public:
    static constexpr std::string_view XtraSpin_Res_Version = "2018-11-05";

    /// Empty while its pack is missing.
    static Owned<XtraSpinDialog> tryCreate() { return nullptr; }

    static bool hasDoubleAct() { return false; }
    static bool isDoubleActDlSuc() { return false; }
    static void saveDate(const Value& loginReply) {}
    /// Adds the pack's clip whose name is in `clip.path`.
    static Ref<Clip> addSpine(NodeArg parent, ClipAnimation clip) {
        clip.path = "store_luckySpin/spine/" + clip.path + "/spine";
        return addSpineAnimation(parent, clip);
    }
};

}
