#pragma once
// The solution tree of the tree dock panel, published for the editor dialog while
// the panel's window exists (null otherwise).

class ISolutionTreeMgr;

ISolutionTreeMgr* PublishedSolutionTree();
void PublishSolutionTree(ISolutionTreeMgr* tree);
