#pragma once

#include "Controllers/Controller.h"
#include "engine/Node.h"

#include <map>
#include <vector>

namespace casino {

class EventIconControl;

/// An icon that takes taps only while its holder shows it.
class SelfTouchToggle {
public:
    virtual ~SelfTouchToggle() = default;
    virtual void setSelfTouchEnable(bool on) = 0;
};

/// An icon whose face a finger's press shrinks until the touch ends: where its holder finds room during a press, it
/// measures the face released, at the size that it shows once let go.
class PressedFace {
public:
    virtual ~PressedFace() = default;
    /// The face at its released size with true; with false, as the touch leaves it, pressed or not.
    virtual void standReleased(bool released) = 0;
};

/// A place at the right edge where the icons put into it take turns, one at a time.
class EventIconVesselInterface : public Node {
public:
    struct IconConfig {
        /// Seconds the icon stays.
        double time = 0;
    };

    EventIconVesselInterface(EventIconControl& control, int slot, Vec2 position);

    void show();
    /// Stops the turns.
    void hide();
    /// Takes every icon out.
    void removeSelf();

    /// Nothing for a name without an index.
    Ref<Node> getIcon(std::string_view name) const;
    void removeIcon(std::string_view name);
    void removeIconWithIndex(int index);
    /// Puts the icon at its name's index, in place of the one there. A name without an index is ignored.
    void setIconToList(std::string_view name, Owned<Node> icon);
    void swicthNextIcon(std::optional<double> fadeOut = {}, std::optional<double> fadeIn = {});
    std::optional<int> findNextIconIndex(std::optional<int> current) const;
    void beginShow();
    void refreshTimer(std::optional<double> delay = {});
    /// In a machine, the holders stand clear of its own panels beside the reels.
    void keepClearInMachine();
    /// Where the holder stands smaller than its icons' texts are read at, as beside narrow reels, those texts (with the
    /// pictures in their line, as a number's suffix) keep a size that is read, within the faces that hold them.
    void keepTextsReadable();
    /// Where the placer found the room around the holder free, as it stands now: its texts may grow past their faces
    /// into it, up to the size that is read. Nothing once it moves or takes another size.
    void setTextRoom(std::optional<Rect> room);
    /// The room its texts may grow into, where it still stands as it stood when that was found.
    std::optional<Rect> textRoom() const;
    /// Its texts at the size that its own scale gives them, as the placer measures it.
    void restTexts();

    /// The seconds of a turn when the icon has none of its own, and the wait while the holder is empty.
    double defTime = 30;
    bool isShow = false;
    int id;
    Vec2 pos;
    std::optional<int> curIndex;

protected:
    void init() override;
    virtual std::optional<int> indexOf(std::string_view name) const = 0;
    virtual std::optional<IconConfig> configOf(int index) const = 0;

private:
    static void setTouch(Node& icon, bool on);

    /// Where a text of an icon, or a picture in its line, stands at the holder's full size.
    struct TextPart {
        Ref<Node> node;
        Vec2 position;
        double scale = 1;
    };
    TextPart& textPart(Node& node);

    std::map<int, Ref<Node>> iconList_;
    std::vector<TextPart> textParts_;
    /// The room around it that its texts may grow into, for where it stood and the size it had then.
    struct TextRoom {
        Rect room;
        Vec2 position;
        double scale = 1;
    };
    std::optional<TextRoom> textRoom_;
};

/// An icon whose own timer has changed its texts, as a countdown's tick: where it stands in a holder, the holder fits
/// them again now. The holder fits them before the icons' timers run in a frame, and a frame would else draw the new
/// digits at the size that the old ones took, a wider time past the room that it was fitted to.
void keepHolderTextsReadable(Node& icon);

/// The holder of both slots, whose names and turns are fixed.
class EventIconVessel1 final : public EventIconVesselInterface {
public:
    using EventIconVesselInterface::EventIconVesselInterface;

    /// Icon name to index, which is also the order of the turns.
    static const std::map<std::string, int, std::less<>> EventIconIndex;
    static const std::map<int, IconConfig> IconConfigList;

private:
    std::optional<int> indexOf(std::string_view name) const override;
    std::optional<IconConfig> configOf(int index) const override;
};

/// Owns the two holders of event icons and attaches them to the lobby or the machine being played.
class EventIconControl : public Singleton<EventIconControl> {
public:
    static constexpr int kSlotCount = 2;

    /// The holder of a slot, made on first request and attached shortly after; nothing for another slot.
    Ref<EventIconVesselInterface> getVessel(int slot);
    void removeVessel(int slot);
    void removeAllVessel();

    /// A holder left out because its screen was not running yet is attached now.
    void onEnterLobby();
    void onExitLobby();
    void onEnterTheme();
    void onExitTheme();

private:
    /// A holder not yet attached is kept here until it is.
    struct Vessel {
        Ref<EventIconVesselInterface> node;
        Owned<EventIconVesselInterface> detached;
    };

    void attachLater(int slot);
    void attach(int slot);
    void attachPending();
    static Ref<Node> currentParent();

    std::map<int, Vessel> iconVesselList_;
};

}
