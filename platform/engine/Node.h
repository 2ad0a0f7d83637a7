#pragma once

#include "core/Callback.h"
#include "core/Geometry.h"
#include "core/Object.h"
#include "engine/Action.h"
#include "engine/Canvas.h"
#include "engine/Touch.h"
#include "engine/Transform.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Node;
struct RunningAction;

/// The usual anchors.
namespace anchors {
inline constexpr Vec2 bottomLeft{0, 0}, bottom{0.5, 0}, bottomRight{1, 0};
inline constexpr Vec2 left{0, 0.5}, center{0.5, 0.5}, right{1, 0.5};
inline constexpr Vec2 topLeft{0, 1}, top{0.5, 1}, topRight{1, 1};
}

/// Several properties at once: `add<Sprite>({.position = {400, 225}, .z = 2}, "bg.png")`. Absent optional ones stay.
struct Placement {
    std::optional<Vec2> anchor = {};
    Vec2 position = {};
    std::optional<double> scale = {};
    std::optional<int> z = {};
    std::string_view name = {};
};

/// A node as an argument, however the caller holds it. An empty or dead handle throws.
class NodeArg {
public:
    NodeArg(Node& node) : node_(&node) {}
    NodeArg(Node* node);
    template <class T>
    NodeArg(const Ref<T>& node) : node_(&*node) {}
    template <class T>
    NodeArg(const Owned<T>& node) : node_(&*node) {}

    Node& operator*() const { return *node_; }
    Node* operator->() const { return node_; }

private:
    Node* node_;
};

/// What tools are told about a node.
struct NodeInfo {
    std::string_view kind;
    std::optional<std::string> text = {};
    std::string picture = {};
};

/// An element of the scene tree. Its own space has the origin at the lower-left corner of its box, with y up.
class Node : public Object {
public:
    static constexpr int kNoTag = -1;

    Node();
    ~Node() override;

    // The tree. Children with a negative z are drawn behind their parent; ties go by order of arrival.

    /// Creates a child.
    template <class T, class... Args>
    Ref<T> add(Args&&... args) {
        return addChild(create<T>(std::forward<Args>(args)...));
    }
    template <class T, class... Args>
    Ref<T> add(const Placement& placement, Args&&... args) {
        Owned<T> child = create<T>(std::forward<Args>(args)...);
        child->place(placement);
        return addChild(std::move(child));
    }
    /// Without `z` the child keeps its own. A child of another parent moves here and keeps its actions.
    void addChild(NodeArg child, std::optional<int> z = {});
    template <class T>
    Ref<T> addChild(Owned<T>&& child, std::optional<int> z = {}) {
        const Owned<T> held = std::move(child);
        addChild(NodeArg(held), z);
        return held.ref();
    }
    /// Moves to another parent, keeping the actions and the place on the screen.
    void reparentInPlace(NodeArg parent, std::optional<int> z = {});
    /// Ends the subtree's actions and, unless an `Owned` keeps it, the node. Harmless without a parent.
    void removeFromParent();
    /// Takes the node out of the tree; its actions wait until it is back.
    [[nodiscard]] Owned<Node> detach();
    void removeAllChildren();
    /// These do nothing when there is no such child.
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);

    Ref<Node> parent() const { return parent_; }
    /// A snapshot in drawing order, so the tree may be changed in a loop over it.
    std::vector<Ref<Node>> children() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    bool isDescendantOf(const Node& ancestor) const;

    // Look-ups. The `find` forms give an empty handle when there is no such node of type T; the others throw.

    /// A direct child, or a path of them: "root/btn_close".
    template <class T = Node>
    Ref<T> findChild(std::string_view path) const {
        return dynamic_cast<T*>(childAt(path));
    }
    template <class T = Node>
    Ref<T> child(std::string_view path) const {
        return required<T>(childAt(path), path);
    }
    /// A descendant at any depth; the nearest wins.
    template <class T = Node>
    Ref<T> findDescendant(std::string_view name) const {
        return dynamic_cast<T*>(descendantNamed(name));
    }
    template <class T = Node>
    Ref<T> descendant(std::string_view name) const {
        return required<T>(descendantNamed(name), name);
    }
    template <class T = Node>
    Ref<T> findChildByTag(int tag) const {
        return dynamic_cast<T*>(childTagged(tag));
    }
    template <class T = Node>
    Ref<T> childByTag(int tag) const {
        return required<T>(childTagged(tag), "tag " + std::to_string(tag));
    }

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return z_; }
    void setZOrder(int z);
    /// The names from the root down, joined by "/"; nodes without a name are left out.
    std::string path() const;
    /// The file that this subtree was built from, for the error about a missing child.
    void setSourceFile(std::string_view file);

    // Geometry.

    void place(const Placement& placement);
    Vec2 position() const { return position_; }
    double x() const { return position_.x; }
    double y() const { return position_.y; }
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(double x, double y) { position_ = {x, y}; }
    void setX(double x) { position_.x = x; }
    void setY(double y) { position_.y = y; }

    /// The content size, before scaling.
    Size size() const { return size_; }
    double width() const { return size_.width; }
    double height() const { return size_.height; }
    void setSize(Size size);
    Rect localBox() const { return {0, 0, size_.width, size_.height}; }

    /// The point, in fractions of the size, that stands at the position and about which the node scales and turns.
    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    /// When set, as for layers, the position is that of the unscaled box's corner whatever the anchor.
    void setPlacedByCorner(bool byCorner) { placedByCorner_ = byCorner; }
    bool isPlacedByCorner() const { return placedByCorner_; }

    double scale() const { return scale_.x; }
    double scaleX() const { return scale_.x; }
    double scaleY() const { return scale_.y; }
    void setScale(double scale) { scale_ = {scale, scale}; }
    void setScale(double x, double y) { scale_ = {x, y}; }
    void setScaleX(double scale) { scale_.x = scale; }
    void setScaleY(double scale) { scale_.y = scale; }

    /// Clockwise degrees.
    double rotation() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    /// Shows the node turned about its vertical axis, and that axis tilted; both in degrees.
    void setFlip(double angle, double tilt = 0);
    double flipAngle() const;
    double flipTilt() const;

    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    /// A node scaled to nothing has no local points, and answers one far away.
    Vec2 toLocal(Vec2 world) const;
    /// Where the node's position lies in the world.
    Vec2 worldPosition() const;
    /// The upright box around the node, in its parent's space and in the world.
    Rect boundingBox() const;
    Rect worldBox() const;

    // Looks.

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    /// Visible, and so is every ancestor.
    bool isVisibleInTree() const;

    /// 0 to 255.
    int opacity() const { return tint_.a; }
    void setOpacity(int opacity);
    /// The opacity with that of cascading ancestors worked in.
    int displayedOpacity() const;
    Color color() const { return {tint_.r, tint_.g, tint_.b}; }
    /// The alpha of `color` plays no part.
    void setColor(Color color) { tint_ = {color.r, color.g, color.b, tint_.a}; }
    /// Pass this node's opacity or colour on to its children; they pass it further only if they cascade too.
    void setCascadeOpacity(bool cascade) { cascadeOpacity_ = cascade; }
    void setCascadeColor(bool cascade) { cascadeColor_ = cascade; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    bool cascadesColor() const { return cascadeColor_; }

    /// These hold for the node's own drawing, not for its children.
    Blend blend() const { return blend_; }
    virtual void setBlend(Blend blend) { blend_ = blend; }
    bool isGrey() const { return grey_; }
    void setGrey(bool grey) { grey_ = grey; }

    // Time. Actions and updates run while the node is in the running scene, hidden or not.

    ActionHandle run(Action action, int tag = kNoTag);
    /// A delayed call, as an action of this node. A bare lambda belongs to this node too.
    ActionHandle after(double seconds, Callback<> callback, int tag = kNoTag);
    template <std::invocable F>
        requires(!std::convertible_to<F, Callback<>>)
    ActionHandle after(double seconds, F&& function, int tag = kNoTag) {
        return after(seconds, Callback<>(call(std::forward<F>(function))), tag);
    }
    /// The same, bound also to other nodes that it touches: it does nothing once any of them is gone.
    template <std::invocable F, class... T>
        requires(!std::convertible_to<F, Callback<>> && sizeof...(T) > 0)
    ActionHandle after(double seconds, F&& function, const Ref<T>&... touched) {
        return after(seconds, Callback<>(call(std::forward<F>(function), touched...)));
    }
    void stopAllActions();
    void stopActionsByTag(int tag);
    /// Of this node and all its descendants.
    void stopActionsInTree();
    int actionCount() const;
    bool hasAction(int tag) const;

    /// Called every frame with its length; replaces the earlier update. Stopping actions leaves it alone.
    void setUpdate(Callback<void(double)> update);
    void clearUpdate() { setUpdate({}); }

    /// True between entering and leaving the running scene.
    bool isInScene() const { return inScene_; }
    /// For those who do not subclass: called after `onEnter` and `onExit`, each time.
    void addEnterHandler(Callback<> handler);
    void addExitHandler(Callback<> handler);

    // Input.

    Ref<TouchListener> addTouchListener(TouchHandlers handlers = {});
    /// A swallowing listener that calls `tapped` for a touch that begins and ends on the node.
    Ref<TouchListener> addTapListener(Callback<> tapped);
    Ref<KeyListener> addKeyListener(Callback<void(Key)> released);
    void removeListener(const Listener& listener);
    void removeAllListeners();
    /// Whether a world point lies in the node's box.
    virtual bool hitTest(Vec2 world) const;
    /// Whether the `clipArea` of an ancestor cuts a world point off.
    bool isClippedAt(Vec2 world) const;

    // Drawing.

    /// Draws the subtree. `inherited` holds the parent's transform and the tint that it passes on.
    void render(Canvas& canvas, const Pen& inherited) const;
    /// The rectangle of its own space to which the node confines itself and its children, if any.
    virtual std::optional<Rect> clipArea() const { return std::nullopt; }
    virtual NodeInfo describe() const;

    /// Calls `visit` for each node of the subtree in drawing order. It must not change the tree.
    template <class F>
    void walk(F&& visit, bool includeHidden = false) {
        if (!visible_ && !includeHidden) return;
        auto child = children_.begin();
        for (; child != children_.end() && child->get()->z_ < 0; ++child)
            child->get()->walk(visit, includeHidden);
        visit(*this);
        for (; child != children_.end(); ++child)
            child->get()->walk(visit, includeHidden);
    }

    /// The nodes in memory, in or out of a scene.
    static int liveCount();

protected:
    /// A parent enters before its children and leaves after them.
    virtual void onEnter() {}
    /// After the whole subtree has entered.
    virtual void onEnterFinished() {}
    virtual void onExit() {}
    virtual void onResize() {}
    /// An override must call this one.
    void onRetire() override;

    /// A child whose own children are found by name as if they were this node's, as a scrolling view's content.
    virtual const Node* lookUpDelegate() const { return nullptr; }

    /// A kind of node's own work for each frame, apart from the owner's `setUpdate`. Off until `setStepping`.
    virtual void onStep(double) {}
    void setStepping(bool stepping);

    /// Draws the node itself, in its own space.
    virtual void draw(Canvas&, const Pen&) const {}
    /// Draws the children behind, the node itself, and the children in front.
    virtual void drawContent(Canvas& canvas, const Pen& pen) const;

    /// A part enters, leaves and runs actions like a child, but is none: look-ups, touches and `children` pass it
    /// over, and it is drawn only if this node calls its `render`. `removeFromParent` takes it off again.
    void addPart(NodeArg part);

private:
    friend class ActionHandle;
    friend class ActionRunner;
    friend class Engine;
    friend class Input;
    friend class Sprite;
    struct Extras;

    template <class T>
    Ref<T> required(Node* found, std::string_view what) const {
        T* typed = dynamic_cast<T*>(found);
        if (!typed) failLookUp(what, found);
        return typed;
    }
    [[noreturn]] void failLookUp(std::string_view what, const Node* found) const;
    Node* childAt(std::string_view path) const;
    Node* childNamed(std::string_view name) const;
    Node* childTagged(int tag) const;
    Node* descendantNamed(std::string_view name) const;

    void checkAdoptable(const Node& child) const;
    void insertChild(Owned<Node> child);
    Owned<Node> unlink();
    std::vector<Node*> childrenAndParts() const;
    void followParentScene();
    void enter();
    void finishEnter();
    void exit();
    void orphanActions();

    Extras& extras();
    std::span<const Owned<Listener>> listeners() const;

    // What the step and the drawing of every node read comes first and together, in as few cache lines as it can;
    // the rest follows, so that a subclass's own fields start close behind. The flags fill the padding of `Object`.
    bool inScene_ = false;
    bool visible_ = true;
    bool grey_ = false;
    Blend blend_ = Blend::Normal;
    Vec2 position_;
    Vec2 scale_{1, 1};
    Vec2 anchor_;
    Size size_;
    double rotation_ = 0;
    Color tint_;
    int z_ = 0;
    int tag_ = kNoTag;
    bool placedByCorner_ : 1 = false;
    bool cascadeOpacity_ : 1 = false;
    bool cascadeColor_ : 1 = false;
    bool enterFinished_ : 1 = false;
    /// The angle is kept with the extras, as few nodes turn about their vertical axis.
    bool flipped_ : 1 = false;
    /// Set by a kind whose `clipArea` and `drawContent` are this class's own and final in it: without children, such a
    /// node is drawn by its `draw` alone, without asking for a clip.
    bool drawsOnlyItself_ : 1 = false;
    std::vector<Owned<Node>> children_;

    Node* parent_ = nullptr;
    std::vector<RunningAction*> running_;
    Extras* extras_ = nullptr;
    std::string name_;
};

}
