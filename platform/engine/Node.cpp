// The tree, look-ups, and entering and leaving the scene.

#include "engine/Node.h"

#include "core/Error.h"
#include "core/Runtime.h"
#include "engine/ActionRunner.h"
#include "engine/NodeExtras.h"

#include <algorithm>
#include <fmt/core.h>

namespace platform {
namespace {

int liveNodes = 0;

/// Takes the list by value, as a handler may add another.
void runAll(std::vector<Callback<>> handlers) {
    for (const Callback<>& handler : handlers)
        guarded(handler);
}

// Moves the node's ownership out before erasing its slot, so the erasure cannot release it. The
// result is empty when the node is not in the list.
Owned<Node> takeFrom(std::vector<Owned<Node>>& nodes, const Node* node) {
    const auto found = std::ranges::find(nodes, node, &Owned<Node>::get);
    if (found == nodes.end()) return {};
    Owned<Node> taken = std::move(*found);
    nodes.erase(found);
    return taken;
}

}

NodeArg::NodeArg(Node* node) : node_(node) {
    if (!node) fail("a node was expected, but there is none");
}

Node::Node() {
    ++liveNodes;
}

Node::~Node() {
    Node::onRetire();
    delete extras_;
    --liveNodes;
}

int Node::liveCount() {
    return liveNodes;
}

// Cuts the links in both directions without running exit hooks. The children learn that they have
// no parent before this node lets go of them.
void Node::onRetire() {
    inScene_ = false;
    ActionRunner::orphanIf(*this, [](const RunningAction&) { return true; });
    for (Node* child : childrenAndParts()) {
        child->parent_ = nullptr;
        child->inScene_ = false;
    }
    // Moved out first, so that what the children do as they go finds this node empty.
    const auto children = std::exchange(children_, {});
    // The old extras, parts included, are released at the end of this statement, before the
    // children; the emptied block itself stays until the destructor.
    if (extras_) const Extras extras = std::exchange(*extras_, {});
}

Node::Extras& Node::extras() {
    if (!extras_) extras_ = new Extras;
    return *extras_;
}

void Node::addChild(NodeArg child, std::optional<int> z) {
    // Checked before anything changes, so a refused child stays where it was.
    checkAdoptable(*child);
    // Keeps the child alive while `unlink` takes it from its old parent. No exit runs in between,
    // so a move within the running scene calls neither exit nor enter hooks.
    Owned<Node> held(&*child);
    child->unlink();
    // Must come before the insertion, which sorts by it.
    if (z) child->z_ = *z;
    insertChild(std::move(held));
    child->followParentScene();
}

void Node::addPart(NodeArg part) {
    checkAdoptable(*part);
    Owned<Node> held(&*part);
    part->unlink();
    part->parent_ = this;
    extras().parts.push_back(std::move(held));
    part->followParentScene();
}

void Node::checkAdoptable(const Node& child) const {
    if (&child == this || isDescendantOf(child)) fail("a node cannot be added to its own subtree");
}

void Node::insertChild(Owned<Node> child) {
    child->parent_ = this;
    // Finds the place after all equal values: with children at 0, 0 and 2, a new 0 goes in at
    // index 2. The list must stay sorted by z for this search and for drawing.
    const auto place = std::ranges::upper_bound(children_, child->z_, {}, [](const auto& node) { return node->z_; });
    children_.insert(place, std::move(child));
}

// Only undoes the ownership and the parent link; callers see to the exit. A node that is not among
// the children is looked for among the parts.
Owned<Node> Node::unlink() {
    Node* parent = std::exchange(parent_, nullptr);
    if (!parent) return {};
    Owned<Node> held = takeFrom(parent->children_, this);
    return held ? std::move(held) : takeFrom(parent->extras().parts, this);
}

void Node::reparentInPlace(NodeArg parent, std::optional<int> z) {
    // Worked out while the old parent still defines the world position. Scale and rotation are not
    // adjusted.
    position_ = parent->toLocal(worldPosition());
    parent->addChild(*this, z);
}

Owned<Node> Node::detach() {
    Owned<Node> held(this);
    if (!parent_) return held;
    // Runs while the parent link still stands, so exit hooks can reach the parent.
    exit();
    // An exit hook may have put the node somewhere else.
    if (!inScene_) unlink();
    return held;
}

void Node::removeFromParent() {
    if (!parent_) return;
    const Owned<Node> held = detach();
    // An exit hook may have given the node a parent again, and then its actions go on.
    if (!parent_) orphanActions();
}

void Node::orphanActions() {
    // Drops only the entries whose role is that of an action, whereas `onRetire` drops them all.
    ActionRunner::orphanIf(*this,
                           [](const RunningAction& running) { return running.role == RunningAction::Role::Action; });
    for (Node* child : childrenAndParts())
        child->orphanActions();
}

void Node::removeAllChildren() {
    // Loops over a snapshot, as exit hooks may remove or move siblings; those no longer here are
    // skipped.
    for (const Ref<Node>& child : children())
        if (child && child->parent_ == this) child->removeFromParent();
}

void Node::removeChildByName(std::string_view name) {
    if (Node* child = childNamed(name)) child->removeFromParent();
}

void Node::removeChildByTag(int tag) {
    if (Node* child = childTagged(tag)) child->removeFromParent();
}

void Node::setZOrder(int z) {
    if (std::exchange(z_, z) == z || !parent_) return;
    // Inserting again puts the node after siblings of the same z. A part is not found among the
    // children, so it merely stores the number.
    if (Owned<Node> held = takeFrom(parent_->children_, this)) parent_->insertChild(std::move(held));
}

std::vector<Ref<Node>> Node::children() const {
    return {children_.begin(), children_.end()};
}

// The pointers stay good whatever the hooks remove, as nodes are destroyed only at the end of the frame.
std::vector<Node*> Node::childrenAndParts() const {
    std::vector<Node*> nodes;
    nodes.reserve(children_.size());
    for (const Owned<Node>& child : children_)
        nodes.push_back(child.get());
    if (extras_)
        for (const Owned<Node>& part : extras_->parts)
            nodes.push_back(part.get());
    return nodes;
}

bool Node::isDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent_; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

Node* Node::childNamed(std::string_view name) const {
    for (const Owned<Node>& child : children_)
        if (child->name_ == name) return child.get();
    // Own children win over those of the delegate, which may in turn pass the search on.
    const Node* delegate = lookUpDelegate();
    return delegate ? delegate->childNamed(name) : nullptr;
}

Node* Node::childAt(std::string_view path) const {
    // The whole text is tried as one name first, so a child whose name contains a slash can be
    // found. Otherwise "a/b/c" looks for "a" here and then for "b/c" in it.
    if (Node* child = childNamed(path)) return child;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    const Node* first = childNamed(path.substr(0, slash));
    return first ? first->childAt(path.substr(slash + 1)) : nullptr;
}

Node* Node::childTagged(int tag) const {
    for (const Owned<Node>& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

Node* Node::descendantNamed(std::string_view name) const {
    // Breadth first, which makes the nearest match win. The loop counts by index because the queue
    // grows, and may move in memory, as it is read.
    std::vector<const Node*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next) {
        for (const Owned<Node>& child : queue[next]->children_) {
            if (child->name_ == name) return child.get();
            queue.push_back(child.get());
        }
    }
    return nullptr;
}

void Node::failLookUp(std::string_view what, const Node* found) const {
    // The nearest node upwards with a source file, starting with this one, tells where the subtree
    // came from.
    const Node* source = this;
    while (source && !(source->extras_ && !source->extras_->sourceFile.empty()))
        source = source->parent_;
    const std::string origin = source ? fmt::format(R"( in "{}")", source->extras_->sourceFile) : "";
    if (found)
        fail(fmt::format(R"(child "{}" of "{}"{} is of the wrong kind: {})", what, path(), origin,
                         found->describe().kind));
    fail(fmt::format(R"(missing child "{}" of "{}"{})", what, path(), origin));
}

std::string Node::path() const {
    const std::string above = parent_ ? parent_->path() : "";
    return above.empty() || name_.empty() ? above + name_ : above + '/' + name_;
}

void Node::setSourceFile(std::string_view file) {
    extras().sourceFile = file;
}

void Node::addEnterHandler(Callback<> handler) {
    extras().enterHandlers.push_back(std::move(handler));
}

void Node::addExitHandler(Callback<> handler) {
    extras().exitHandlers.push_back(std::move(handler));
}

// Brings a newly attached node into the state of its parent. If the parent is still entering, its
// own `finishEnter` will reach this node later.
void Node::followParentScene() {
    if (!parent_->inScene_) return exit();
    enter();
    // The parent is checked again because an enter hook may have detached the node.
    if (parent_ && parent_->enterFinished_) finishEnter();
}

void Node::enter() {
    // Set before the hooks run, so that a child added by one enters at once; the loop below then
    // finds it already entered.
    if (std::exchange(inScene_, true)) return;
    enterFinished_ = false;
    guarded([this] { onEnter(); });
    if (extras_) runAll(extras_->enterHandlers);
    for (Node* child : childrenAndParts())
        if (inScene_ && child->parent_ == this) child->enter();
}

void Node::finishEnter() {
    if (!inScene_ || enterFinished_) return;
    // Set before the loop, so that a child added by a hook during it is finished by
    // `followParentScene`, since the snapshot lacks it.
    enterFinished_ = true;
    for (Node* child : childrenAndParts())
        child->finishEnter();
    if (inScene_) guarded([this] { onEnterFinished(); });
}

void Node::exit() {
    // Clearing the flag first makes a nested call return at once, and lets `detach` tell whether a
    // hook brought the node back.
    if (!std::exchange(inScene_, false)) return;
    for (Node* child : childrenAndParts())
        if (child->parent_ == this) child->exit();
    guarded([this] { onExit(); });
    if (extras_) runAll(extras_->exitHandlers);
}

}
