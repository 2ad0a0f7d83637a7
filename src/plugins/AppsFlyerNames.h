/*
 * Holds the strings that name in-app events and their parameters for AppsFlyer::trackEvent(),
 * which takes an event name and a map keyed by parameter names. The strings are what goes out,
 * while the identifiers exist just for callers, so renaming a constant changes nothing outside the
 * program but editing its text does. Both groups share the af_ prefix and the type const char*, so
 * the compiler won't notice a parameter name passed as an event. The inline keyword lets the files
 * that include the header share one definition of each constant.
 */
#pragma once

namespace casino {

// In-app events.
inline constexpr const char* AF_LEVEL_ACHIEVED = "af_level_achieved";
inline constexpr const char* AF_ADD_PAYMENT_INFO = "af_add_payment_info";
inline constexpr const char* AF_ADD_TO_CART = "af_add_to_cart";
// The text writes wishlist as one word, unlike the identifier.
inline constexpr const char* AF_ADD_TO_WISH_LIST = "af_add_to_wishlist";
inline constexpr const char* AF_COMPLETE_REGISTRATION = "af_complete_registration";
inline constexpr const char* AF_TUTORIAL_COMPLETION = "af_tutorial_completion";
inline constexpr const char* AF_INITIATED_CHECKOUT = "af_initiated_checkout";
inline constexpr const char* AF_PURCHASE = "af_purchase";
inline constexpr const char* AF_RATE = "af_rate";
inline constexpr const char* AF_SEARCH = "af_search";
// Singular here, plural in the text: af_spent_credits.
inline constexpr const char* AF_SPENT_CREDIT = "af_spent_credits";
inline constexpr const char* AF_ACHIEVEMENT_UNLOCKED = "af_achievement_unlocked";
inline constexpr const char* AF_CONTENT_VIEW = "af_content_view";
inline constexpr const char* AF_TRAVEL_BOOKING = "af_travel_booking";
inline constexpr const char* AF_SHARE = "af_share";
inline constexpr const char* AF_INVITE = "af_invite";
inline constexpr const char* AF_LOGIN = "af_login";
inline constexpr const char* AF_RE_ENGAGE = "af_re_engage";
inline constexpr const char* AF_UPDATE = "af_update";
inline constexpr const char* AF_OPENED_FROM_PUSH_NOTIFICATION = "af_opened_from_push_notification";
inline constexpr const char* AF_LOCATION_CHANGED = "af_location_changed";
inline constexpr const char* AF_LOCATION_COORDINATES = "af_location_coordinates";

// Their parameters.
inline constexpr const char* AF_InApp_Param_LEVEL = "af_level";
inline constexpr const char* AF_InApp_Param_SCORE = "af_score";
inline constexpr const char* AF_InApp_Param_SUCCESS = "af_success";
inline constexpr const char* AF_InApp_Param_PRICE = "af_price";
// AppsFlyer::trackEvent() sends this and the content id, with fixed values, when the caller gives
// no parameters.
inline constexpr const char* AF_InApp_Param_CONTENT_TYPE = "af_content_type";
inline constexpr const char* AF_InApp_Param_CONTENT_ID = "af_content_id";
inline constexpr const char* AF_InApp_Param_CONTENT_LIST = "af_content_list";
inline constexpr const char* AF_InApp_Param_CURRENCY = "af_currency";
inline constexpr const char* AF_InApp_Param_QUANTITY = "af_quantity";
// The identifier's spelling is its own; the text sent reads af_registration_method.
inline constexpr const char* AF_InApp_Param_REGSITRATION_METHOD = "af_registration_method";
// Here too identifier and text are spelled differently, so search for the one you need.
inline constexpr const char* AF_InApp_Param_PAYMENT_INFO_AVAILIBLE = "af_payment_info_available";
inline constexpr const char* AF_InApp_Param_MAX_RATING_VALUE = "af_max_rating_value";
inline constexpr const char* AF_InApp_Param_RATING_VALUE = "af_rating_value";
inline constexpr const char* AF_InApp_Param_SEARCH_STRING = "af_search_string";
// The A and B names are separate keys, so that one event's map can hold two dates and, below, two
// destinations.
inline constexpr const char* AF_InApp_Param_DATE_A = "af_date_a";
inline constexpr const char* AF_InApp_Param_DATE_B = "af_date_b";
inline constexpr const char* AF_InApp_Param_DESTINATION_A = "af_destination_a";
inline constexpr const char* AF_InApp_Param_DESTINATION_B = "af_destination_b";
inline constexpr const char* AF_InApp_Param_DESCRIPTION = "af_description";
inline constexpr const char* AF_InApp_Param_CLASS = "af_class";
inline constexpr const char* AF_InApp_Param_EVENT_START = "af_event_start";
inline constexpr const char* AF_InApp_Param_EVENT_END = "af_event_end";
// Latitude and longitude are shortened in the text, to af_lat and af_long.
inline constexpr const char* AF_InApp_Param_LATITUDE = "af_lat";
inline constexpr const char* AF_InApp_Param_LONGTITUDE = "af_long";
inline constexpr const char* AF_InApp_Param_CUSTOMER_USER_ID = "af_customer_user_id";
inline constexpr const char* AF_InApp_Param_VALIDATED = "af_validated";
inline constexpr const char* AF_InApp_Param_REVENUE = "af_revenue";
inline constexpr const char* AF_InApp_Param_RECEIPT_ID = "af_receipt_id";
// Ten numbered keys, counted from 1; the number in the identifier matches the one in the text.
inline constexpr const char* AF_InApp_Param_PARAM_1 = "af_param_1";
inline constexpr const char* AF_InApp_Param_PARAM_2 = "af_param_2";
inline constexpr const char* AF_InApp_Param_PARAM_3 = "af_param_3";
inline constexpr const char* AF_InApp_Param_PARAM_4 = "af_param_4";
inline constexpr const char* AF_InApp_Param_PARAM_5 = "af_param_5";
inline constexpr const char* AF_InApp_Param_PARAM_6 = "af_param_6";
inline constexpr const char* AF_InApp_Param_PARAM_7 = "af_param_7";
inline constexpr const char* AF_InApp_Param_PARAM_8 = "af_param_8";
inline constexpr const char* AF_InApp_Param_PARAM_9 = "af_param_9";
inline constexpr const char* AF_InApp_Param_PARAM_10 = "af_param_10";

}
