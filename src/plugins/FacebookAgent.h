/*
 * Gives the request methods of the social network and the strings for its app events, their
 * parameters and two of their values. Facebook::logEvent() takes an event name and a map of
 * parameters, so an entry of AppEvent goes with keys from AppEventParam.
 */
#pragma once

/// The social network's own names.
namespace casino::plugin::FacebookAgent {

// Facebook::request() hands the number itself to the agent, so the values must stay as they are.
enum class HttpMethod { GET = 0, POST = 1, DELETE = 2 };

namespace AppEvent {
// The identifier and its text can differ in word order, as here, so search for both.
inline constexpr const char* ACHIEVED_LEVEL = "fb_mobile_level_achieved";
inline constexpr const char* ACTIVATED_APP = "fb_mobile_activate_app";
inline constexpr const char* ADDED_PAYMENT_INFO = "fb_mobile_add_payment_info";
inline constexpr const char* ADDED_TO_CART = "fb_mobile_add_to_cart";
inline constexpr const char* ADDED_TO_WISHLIST = "fb_mobile_add_to_wishlist";
inline constexpr const char* COMPLETED_REGISTRATION = "fb_mobile_complete_registration";
inline constexpr const char* COMPLETED_TUTORIAL = "fb_mobile_tutorial_completion";
inline constexpr const char* INITIATED_CHECKOUT = "fb_mobile_initiated_checkout";
inline constexpr const char* PURCHASED = "fb_mobile_purchase";
inline constexpr const char* RATED = "fb_mobile_rate";
inline constexpr const char* SEARCHED = "fb_mobile_search";
inline constexpr const char* SPENT_CREDITS = "fb_mobile_spent_credits";
inline constexpr const char* UNLOCKED_ACHIEVEMENT = "fb_mobile_achievement_unlocked";
inline constexpr const char* VIEWED_CONTENT = "fb_mobile_content_view";
}

namespace AppEventParam {
inline constexpr const char* CONTENT_ID = "fb_content_id";
inline constexpr const char* CONTENT_TYPE = "fb_content_type";
inline constexpr const char* CURRENCY = "fb_currency";
inline constexpr const char* DESCRIPTION = "fb_description";
inline constexpr const char* LEVEL = "fb_level";
inline constexpr const char* MAX_RATING_VALUE = "fb_max_rating_value";
inline constexpr const char* NUM_ITEMS = "fb_num_items";
inline constexpr const char* PAYMENT_INFO_AVAILABLE = "fb_payment_info_available";
inline constexpr const char* REGISTRATION_METHOD = "fb_registration_method";
inline constexpr const char* SEARCH_STRING = "fb_search_string";
inline constexpr const char* SUCCESS = "fb_success";
}

namespace AppEventParamValue {
// No and yes go out as text, "0" and "1", not as booleans.
inline constexpr const char* VALUE_NO = "0";
inline constexpr const char* VALUE_YES = "1";
}

}
