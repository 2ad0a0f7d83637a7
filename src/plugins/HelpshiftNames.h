/*
 * Holds the texts and numbers shared with the Helpshift plug-in: option keys, the values some of
 * them take, conversation outcomes, contact-flow names and two enums. The option keys are meant
 * for the maps that Helpshift's show methods pass on to the agent unchanged. Nothing here checks a
 * key, so code should use the constants instead of retyping the texts.
 */
#pragma once

namespace casino {

// The keys of the option maps.
inline constexpr const char* HS_GOTO_CONVERSATION_AFTER_CONTACT_US = "gotoConversationAfterContactUs";
inline constexpr const char* HS_ENABLE_IN_APP_NOTIFICATION = "enableInAppNotification";
// Takes a text from the HS_ENABLE_CONTACT_US_ group below, such as "always", not a boolean,
// although the name reads like a switch.
inline constexpr const char* HS_ENABLE_CONTACT_US = "enableContactUs";
inline constexpr const char* HS_ENABLE_CHAT = "enableChat";
inline constexpr const char* HS_META_DATA_KEY = "hs-custom-metadata";
inline constexpr const char* HS_TAGS_KEY = "hs-tags";
inline constexpr const char* HS_REQUIRE_EMAIL = "requireEmail";
inline constexpr const char* HS_HIDE_NAME_AND_EMAIL = "hideNameAndEmail";
inline constexpr const char* HS_CONVERSATION_PREFILL_TEXT = "conversationPrefillText";
inline constexpr const char* HS_ENABLE_FULL_PRIVACY = "enableFullPrivacy";
inline constexpr const char* HS_SHOW_SEARCH_ON_NEW_CONVERSATION = "showSearchOnNewConversation";
// The capital P in the text is part of the key; map keys are compared with case.
inline constexpr const char* HS_PRESENT_FULL_SCREEN_ON_IPAD = "presentFullScreenOniPad";
inline constexpr const char* HS_SHOW_CONVERSATION_RESOLUTION_QUESTION = "showConversationResolutionQuestion";
inline constexpr const char* HS_ENABLE_DEFAULT_FALL_BACK_LANGUAGE = "enableDefaultFallbackLanguage";
inline constexpr const char* HS_ENABLE_INBOX_POLLING = "enableInboxPolling";
inline constexpr const char* HS_ENABLE_LOGGING = "enableLogging";
inline constexpr const char* HS_WITH_TAGS_MATCHING = "withTagsMatching";
// A different key from HS_TAGS_KEY: this one is plain "tags", that one is "hs-tags". They can't be
// swapped.
inline constexpr const char* HS_FILTER_TAGS = "tags";
inline constexpr const char* HS_DISABLE_ENTRY_EXIT_ANIMATIONS = "disableEntryExitAnimations";
inline constexpr const char* HS_SHOW_CONVERSATION_INFO_SCREEN = "showConversationInfoScreen";
// Takes one of the three HS_ADD_FAQS_TO_DEVICE_SEARCH_ values below.
inline constexpr const char* HS_ADD_FAQS_TO_DEVICE_SEARCH = "addFaqsToDeviceSearch";

// Their values.
inline constexpr const char* HS_ADD_FAQS_TO_DEVICE_SEARCH_ON_INSTALL = "on_install";
inline constexpr const char* HS_ADD_FAQS_TO_DEVICE_SEARCH_AFTER_VIEWING_FAQS = "after_viewing_faqs";
inline constexpr const char* HS_ADD_FAQS_TO_DEVICE_SEARCH_NEVER = "never";
inline constexpr const char* HS_ENABLE_CONTACT_US_ALWAYS = "always";
// Same text as HS_ADD_FAQS_TO_DEVICE_SEARCH_NEVER; "after_viewing_faqs" is likewise shared by both
// groups. The text alone doesn't tell which option it belongs to, the key does.
inline constexpr const char* HS_ENABLE_CONTACT_US_NEVER = "never";
inline constexpr const char* HS_ENABLE_CONTACT_US_AFTER_VIEWING_FAQS = "after_viewing_faqs";
inline constexpr const char* HS_ENABLE_CONTACT_US_AFTER_MARKING_ANSWER_UNHELPFUL = "after_marking_answer_unhelpful";

// How a conversation went.
inline constexpr const char* HS_USER_ACCEPTED_SOLUTION = "User accepted the solution";
inline constexpr const char* HS_USER_REJECTED_SOLUTION = "User rejected the solution";
inline constexpr const char* HS_USER_SENT_SCREENSHOT = "User sent a screenshot";
inline constexpr const char* HS_USER_REVIEWED_APP = "User reviewed the app";

// Custom contact flows.
inline constexpr const char* HS_FLOW_TYPE = "type";
inline constexpr const char* HS_FLOW_CONFIG = "config";
inline constexpr const char* HS_FLOW_TITLE_RESOURCE = "titleResourceName";
inline constexpr const char* HS_FLOW_TITLE = "title";
inline constexpr const char* HS_FLOW_DATA = "data";
inline constexpr const char* HS_FAQS_FLOW = "faqsFlow";
inline constexpr const char* HS_CONVERSATION_FLOW = "conversationFlow";
inline constexpr const char* HS_FAQ_SECTION_FLOW = "faqSectionFlow";
inline constexpr const char* HS_SINGLE_FAQ_FLOW = "singleFaqFlow";
inline constexpr const char* HS_DYNAMIC_FORM_FLOW = "dynamicFormFlow";
inline constexpr const char* HS_CUSTOM_CONTACT_US_FLOWS = "customContactUsFlows";

// Numbered from 0 by position, so HS_ALERT_CLOSE is 0 and HS_ALERT_FAIL is 3. Inserting a name in
// the middle renumbers those after it.
enum HelpshiftAlert { HS_ALERT_CLOSE, HS_ALERT_FEEDBACK, HS_ALERT_SUCCESS, HS_ALERT_FAIL };

// Numbered by position as well, from 0 for ReceiveNotificationCount to 9 for
// userRepliedToConversation. Append new names at the end to keep the existing numbers.
enum HelpshiftCallback {
    HS_CALLBACK_ReceiveNotificationCount,
    HS_CALLBACK_alertToRateAppAction,
    HS_CALLBACK_conversationEnded,
    HS_CALLBACK_didReceiveNotification,
    HS_CALLBACK_displayAttachmentFile,
    HS_CALLBACK_newConversationStarted,
    HS_CALLBACK_sessionBegan,
    HS_CALLBACK_sessionEnded,
    HS_CALLBACK_userCompletedCustomerSatisfactionSurvey,
    HS_CALLBACK_userRepliedToConversation,
};

}
