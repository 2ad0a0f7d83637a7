#pragma once

/// What a lobby entry shows directly, outside the queue of pop-ups. Each decides for itself whether it is due.
namespace casino::lobby_prompts {

/// Asks a guest to connect: at the first login, and on reaching level 5.
void showFbConnect();
/// Asks for a like of the fan page, at most once a day.
void showFacebookLikeDialog();
/// The happy hour's icon.
void showSaleIcon();
/// The first that applies of: a rating, an e-mail address, the VIP room.
void showOneRequest();
/// True at the first entry of a player who has not yet played.
bool welcomeNewPlayer();
/// For a player who comes back from a machine.
void offerAdvertisement();

}
