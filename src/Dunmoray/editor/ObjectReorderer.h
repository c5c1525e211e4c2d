#pragma once
// Moves solution objects one place towards the front or the back of their siblings:
// the tree's selection (swapped with its neighbour) or, while the explorer view has
// the focus, the selected children of the current container (gathered into one
// block next to the neighbour of the block). The entry lists, the tree's nodes and
// the players' order follow, since the order is also the order in which screens
// are attached, programmes play, programme windows are stacked and items play.

#include "Dunmoray/editor/EditorContext.h"

class ObjectReorderer {
public:
    explicit ObjectReorderer(EditorContext& context) : m_context(context) {}

    // 0 when something moved, -1 otherwise (also when a player throws while the
    // players are put in the new order).
    int MoveForward() { return Move(true); }
    int MoveBackward() { return Move(false); }
    // Bit 0: the selection can move forward; bit 1: backward.
    int GetMoveState() const;

private:
    int Move(bool forward);
    int MoveInTree(bool forward);
    int MoveInExplorer(bool forward);

    EditorContext& m_context;
};
