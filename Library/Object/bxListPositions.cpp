/*
 * Keeps a treap over the nodes of a list in list order, so a node's position and the node at a
 * position are each found by walking one path. Each entry holds its node, a random priority,
 * parent and child links, and a subtree count; m_Entries maps a node to its entry. Insert places a
 * node right after its predecessor's entry, so the predecessor must be inserted first or the node
 * goes first.
 */
#include "bxListPositions.h"

bxListPositions::~bxListPositions()
{
    Clear();
}

void bxListPositions::Clear()
{
    DeleteTree(m_Root);
    m_Root = nullptr;
    m_Entries.clear();
}

void bxListPositions::DeleteTree(Entry* entry)
{
    // Iterative: a degenerate tree must not exhaust the stack.
    while (entry)
    {
        // Left children are rotated up until the entry has none; it is then deleted and its right
        // subtree comes next, so each entry is freed once.
        if (entry->left)
        {
            Entry* left = entry->left;
            entry->left = left->right;
            left->right = entry;
            entry = left;
            continue;
        }
        Entry* right = entry->right;
        delete entry;
        entry = right;
    }
}

std::uint32_t bxListPositions::NextPriority()
{
    // xorshift32: priorities need only be unpredictable by the data.
    m_Seed ^= m_Seed << 13;
    m_Seed ^= m_Seed >> 17;
    m_Seed ^= m_Seed << 5;
    return m_Seed;
}

void bxListPositions::RotateUp(Entry* entry)
{
    Entry* parent = entry->parent;
    Entry* grandparent = parent->parent;
    if (parent->left == entry)
    {
        parent->left = entry->right;
        if (entry->right)
            entry->right->parent = parent;
        entry->right = parent;
    }
    else
    {
        parent->right = entry->left;
        if (entry->left)
            entry->left->parent = parent;
        entry->left = parent;
    }
    parent->parent = entry;
    entry->parent = grandparent;
    if (!grandparent)
        m_Root = entry;
    else if (grandparent->left == parent)
        grandparent->left = entry;
    else
        grandparent->right = entry;
    // The old parent is now the entry's child, so its count is recomputed first.
    Resize(parent);
    Resize(entry);
}

void bxListPositions::Insert(Node* node)
{
    auto* entry = new Entry{node, NextPriority()};
    m_Entries[node] = entry;

    // Hang the entry in right after the entry of the node before it in the
    // list (or first of all), as a leaf.
    const auto previous =
        node->GetPrevious() ? m_Entries.find(node->GetPrevious()) : m_Entries.end();
    // With no predecessor entry, the new entry goes left of the leftmost entry, first in order.
    if (previous == m_Entries.end())
    {
        Entry* first = m_Root;
        while (first && first->left)
            first = first->left;
        if (first)
            first->left = entry;
        else
            m_Root = entry;
        entry->parent = first;
    }
    else
    {
        Entry* at = previous->second;
        // Otherwise it becomes the in-order successor of the predecessor: its right child, or the
        // left child of the leftmost entry in that right subtree.
        if (!at->right)
            at->right = entry;
        else
        {
            at = at->right;
            while (at->left)
                at = at->left;
            at->left = entry;
        }
        entry->parent = at;
    }
    for (Entry* up = entry->parent; up; up = up->parent)
        ++up->size;
    // Rotating up while its priority beats the parent's restores the heap order, with higher
    // priorities nearer the root.
    while (entry->parent && entry->priority > entry->parent->priority)
        RotateUp(entry);
}

void bxListPositions::Erase(Node* node)
{
    const auto found = m_Entries.find(node);
    if (found == m_Entries.end())
        return;
    Entry* entry = found->second;
    m_Entries.erase(found);
    // Rotate the entry down until it is a leaf, then cut it off.
    while (entry->left || entry->right)
    {
        Entry* child = entry->left;
        // The child with the higher priority is lifted, so the heap order holds while the entry
        // sinks.
        if (!child || (entry->right && entry->right->priority > child->priority))
            child = entry->right;
        RotateUp(child);
    }
    Entry* parent = entry->parent;
    if (!parent)
        m_Root = nullptr;
    else if (parent->left == entry)
        parent->left = nullptr;
    else
        parent->right = nullptr;
    for (Entry* up = parent; up; up = up->parent)
        --up->size;
    delete entry;
}

std::size_t bxListPositions::PositionOf(Node* node) const
{
    const auto found = m_Entries.find(node);
    // An unknown node gets Count(), one past the last position.
    if (found == m_Entries.end())
        return Count();
    const Entry* entry = found->second;
    std::size_t position = Size(entry->left);
    // Each step up from a right child adds the parent and its left subtree: the root's right child
    // with an empty left subtree, under a root whose left subtree holds 2, is at 0 + 2 + 1 = 3.
    for (; entry->parent; entry = entry->parent)
        if (entry->parent->right == entry)
            position += Size(entry->parent->left) + 1;
    return position;
}

bxListPositions::Node* bxListPositions::At(std::size_t position) const
{
    if (position >= Count())
        return nullptr;
    const Entry* entry = m_Root;
    while (entry)
    {
        const std::size_t left = Size(entry->left);
        if (position < left)
            entry = entry->left;
        else if (position == left)
            return entry->node;
        else
        {
            // Skips the left subtree and this entry: position 3 with a left count of 2 goes right
            // as position 0.
            position -= left + 1;
            entry = entry->right;
        }
    }
    return nullptr;
}
