#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"

namespace platform::sdk {

/// The base of the sandbox's own screens: a modal layer above everything in the running scene, drawn without pack
/// art. The back key and the end of that scene close it with false.
class Overlay : public ColorLayer {
public:
    /// Closes with false at once when no scene runs.
    void show();

protected:
    Overlay(std::string_view name, Color backdrop, Callback<void(bool)> done);

    /// Only the first call counts.
    void close(bool result);
    void onExit() override;

    // A small kit. Each part is added to `parent` with its middle at `center`.

    static Ref<Node> addPlate(Node& parent, Vec2 center, Size size, double radius, Color color);
    static Ref<Label> addText(Node& parent, Vec2 center, std::string_view text, double size, Color color);
    /// A pill that closes the overlay with `result`.
    void addButton(Node& parent, Vec2 center, Size size, std::string_view name, std::string_view title, Color color,
                   bool result);

private:
    Callback<void(bool)> done_;
};

}
