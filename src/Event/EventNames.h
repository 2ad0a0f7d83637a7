#pragma once

namespace casino {

/// What controllers tell open screens. Only those that say so carry a payload.
enum class EventNames {
    NTF_CHECK_NEXT_VIDEO,
    NTF_DOWNLOAD_ERROR,    ///< the theme id
    NTF_DOWNLOAD_PROGRESS, ///< {themeId, percent}
    NTF_REFRESH_GIFT_COLLECT_ALL_BTN,
    NTF_RELOAD_FRIENDS,
    NTF_RELOAD_INVITE_FRIENDS,
    NTF_START_DOWNLOAD, ///< the theme id
    NTF_STORE_VIDEO_OVER,
    NTF_UPDATE_ALL_GIFT_VIEW,
    NTF_UPDATE_GIFT_INVITE_VIEW,
    NTF_UPDATE_GIFT_VIEW,
    NTF_UPDATE_VIP_PONTS,
    NTF_UPDATE_VIP_TICKETS,
};

}
