/*
 * Builds the parameter maps for shares, invitations and gifts and sends them through dialog() to
 * the agent of the platform. The shares built here start as a Story, become a map and pass
 * share(), which needs a logged-in player and picks a dialog the agent can present. Invitations
 * and gifts read the receivers' ids out of the dialog's result text and pass them to GiftControl.
 */
#include "plugins/Facebook.h"

#include "Controllers/Ads/ADSControl.h"
#include "Controllers/Social/GiftControl.h"
#include "Edition.h"
#include "UI/Social/FacebookDialog.h"
#include "Utils/Text.h"
#include "sdk/SocialAgent.h"

namespace casino {
namespace {

/// The game family whose folder holds the picture of the level-up and tournament shares.
constexpr int kCommonArtFamily = 4;

// The wording and picture of one share. The default action and object make it "reach level", which
// shareTournament() replaces with "win tournament".
struct Story {
    std::string description;
    std::string caption;
    std::string image;
    std::string space;
    std::string_view action = "reach";
    std::string_view object = "level";
    /// Stands in for the object's name on Windows phones.
    std::string_view windowsPreview = {};

    // Action and object are prefixed with the namespace: space "ns" gives "ns:reach" and
    // "ns:level".
    Value toValue() const {
        // Win stories set no preview text, so they name the object on Windows phones too.
        const bool spelledOut = plugin::isWP8() && !windowsPreview.empty();
        return Value::map(
            {{"dialog", "shareOpenGraph"},
             {"description", description},
             {"caption", caption},
             {"image", image},
             {"action_type", fmt::format("{}:{}", space, action)},
             {"preview_property_name", spelledOut ? Value(windowsPreview) : fmt::format("{}:{}", space, object)},
             {"link", edition().GAME_STORE_LINK}});
    }
};

// The zeros are fixed text: family 4 gives slots_game_0004/Resources/ and then the file name.
std::string imageAddress(int family, std::string_view file) {
    return fmt::format("{}slots_game_000{}/Resources/{}", config().settings["ShareImageBase"], family, file);
}

// The picture comes from the edition's own family, not the common one; level is used by the level
// bonus alone.
Story winStory(WinShare kind, int level) {
    const auto story = [](std::string description, std::string_view image,
                          std::string caption = "20,000 FREE Coins to the first 5 clickers!\n") {
        return Story{std::move(description), std::move(caption), imageAddress(edition().GAME_ID, image),
                     config().FacebookNamespace};
    };
    const auto lucky = [&](std::string_view win, std::string_view image) {
        return story(fmt::format("Lucky me! I just won a {}, Click here if you want some too!", win), image);
    };
    switch (kind) {
    case WinShare::MegaWin: return lucky("MEGA WIN", "MEGAWIN.png");
    case WinShare::Jackpot: return lucky("JACKPOT", "JACKPOT.png");
    case WinShare::FiveOfAKind: return lucky("5 OF A KIND", "5OFAKIND.png");
    case WinShare::BigWin: return lucky("BIG WIN", "BIGWIN.png");
    case WinShare::LevelBonus:
        return story(fmt::format("I just won {} level bonus of 100000 coins! Click here to get your bonus now!", level),
                     "game_level_up.jpg");
    // Leaves the switch for the challenge text below, which brings its own caption.
    case WinShare::DailyChallenge: break;
    }
    return story("Just need one more step to get the challenge bonus, help me out!", "game_level_up.jpg",
                 "Click Here to help me complete the daily challenge!");
}

Value appRequest(std::string_view message, const List<std::string>& friendIds) {
    return Value::map({{"dialog", "inviteByID"},
                       {"message", message},
                       {"title", "App Requests"},
                       {"to", quor::joinStr(friendIds, ",")}});
}

/// The ids between the first pair of brackets in a dialog's result.
std::optional<List<std::string>> receiversOf(std::string_view result) {
    // Without '[' the position is npos, the search for ']' then starts there and finds nothing, so
    // one test covers both brackets. "to=[12,34]" gives the text "12,34", which is split into two
    // ids.
    const std::size_t open = result.find('[');
    const std::size_t close = result.find(']', open);
    if (close == std::string_view::npos) return std::nullopt;
    return quor::splitStr(result.substr(open + 1, close - open - 1), ",");
}

}

// With no agent, done is not called.
void Facebook::dialog(const Value& parameters, DialogResult done) {
    if (const auto windows = agent_.as<sdk::WindowsSocial>())
        windows->dialog(parameters.toJson(), std::move(done));
    else if (agent_)
        agent_->dialog(parameters, std::move(done));
}

void Facebook::invite() {
    if (!isLoggedIn()) return create<FacebookDialog>()->show();
    openInvitation(Value::map({{"dialog", "newinviteDialog"},
                               {"message", "More friends, more fun"},
                               {"title", "Invite friends to play"},
                               {"link", config().settings["AppLinkBase"] + config().FacebookLink}}));
}

void Facebook::inviteByID(const List<std::string>& friendIds) {
    openInvitation(appRequest("Come to play with me", friendIds));
}

void Facebook::openInvitation(const Value& parameters) {
    dialog(parameters, call([](int, const std::string& result) {
               // The code is ignored: ids between brackets count as invited, and without brackets
               // nothing is recorded.
               const auto invited = receiversOf(result);
               if (!invited) return;
               GiftControl::getInstance().sendInviteResult(*invited);
               ADSControl::getInstance().addSocialIndex();
           }));
}

void Facebook::sendGift(const List<std::string>& friendIds) {
    dialog(appRequest("FREE coins for you. Enjoy!", friendIds), call([](int code, const std::string& result) {
               // handleGift() gets the code too, unlike the invitation, which goes by the ids
               // alone.
               if (const auto receivers = receiversOf(result)) GiftControl::getInstance().handleGift(code, *receivers);
           }));
}

void Facebook::share(const Value& parameters, DialogResult done) {
    if (!isLoggedIn()) return create<FacebookDialog>(call([done] { done(sdk::SocialAgent::Failed, {}); }))->show();
    // agent_ is not null here, since isLoggedIn() has tested it.
    const bool presentable = agent_->canPresentDialogWithParams(parameters);
    // Changing a clone leaves the caller's map as it was; the other entries stay, and just the
    // kind of dialog becomes feedDialog.
    dialog(presentable ? parameters : parameters.clone().set("dialog", "feedDialog"), std::move(done));
}

void Facebook::shareTournament(int rank, std::string_view themeName) {
    share(Story{.description = "Want to win a tournament? Click to play now!",
                .caption = fmt::format("I just won No.{} in {} tournament", rank, themeName),
                .image = imageAddress(kCommonArtFamily, "game_level_up.png"),
                .space = config().FacebookNamespace,
                .action = "win",
                .object = "tournament",
                .windowsPreview = "I won a new tournament"});
}

void Facebook::shareLevelUp(int level, DialogResult done) {
    // An edition may set its own namespace for level-up shares; an empty setting falls back to the
    // general one.
    const std::string& ownSpace = edition().settings["LevelUpShareNamespace"];
    share(Story{.description = "Click here to follow my progress!",
                .caption = fmt::format("Yay! Level {}", level),
                .image = imageAddress(kCommonArtFamily, "game_level_up.png"),
                .space = ownSpace.empty() ? config().FacebookNamespace : ownSpace,
                .windowsPreview = "I reached new level"},
          std::move(done));
}

void Facebook::commonWinFBKShare(WinShare kind, int level, DialogResult done) {
    // Win shares add og:image, which the level-up and tournament shares do not.
    share(winStory(kind, level).toValue().set("og:image", 1), std::move(done));
}

}
