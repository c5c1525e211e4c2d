/*
 * Holds one global tree pointer without owning it.
 */
#include "Dunmoray/editor/PublishedTree.h"

namespace {
ISolutionTreeMgr* g_tree = nullptr;
}

ISolutionTreeMgr* PublishedSolutionTree() { return g_tree; }
void PublishSolutionTree(ISolutionTreeMgr* tree) { g_tree = tree; }
