// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text/TextPieces.h"

#include <QTextCursor>
#include <QTextDocument>

#include <private/qtextcursor_p.h>
#include <private/qtextdocument_p.h>

#include <bit>
#include <limits>
#include <cstdlib>
#include <new>
#include <utility>

namespace platform {

namespace {

// The document's buffer, its trees and its pending change are private to Qt. An explicit
// instantiation may name a private member; the friend function it defines hands the member's
// pointer out. This is the one place that reaches them.
template <class Tag, typename Tag::Type Member>
struct Reach {
    friend typename Tag::Type reached(Tag) { return Member; }
};

struct TextTag {
    using Type = QString QTextDocumentPrivate::*;
};
TextTag::Type reached(TextTag);
struct CursorsTag {
    using Type = QSet<QTextCursorPrivate*> QTextDocumentPrivate::*;
};
CursorsTag::Type reached(CursorsTag);
struct ChangeFromTag {
    using Type = int QTextDocumentPrivate::*;
};
ChangeFromTag::Type reached(ChangeFromTag);
struct ChangeOldLengthTag {
    using Type = int QTextDocumentPrivate::*;
};
ChangeOldLengthTag::Type reached(ChangeOldLengthTag);
struct ChangeLengthTag {
    using Type = int QTextDocumentPrivate::*;
};
ChangeLengthTag::Type reached(ChangeLengthTag);
struct FragmentTreeTag {
    using Type = QFragmentMapData<QTextFragmentData> QFragmentMap<QTextFragmentData>::*;
};
FragmentTreeTag::Type reached(FragmentTreeTag);
struct BlockTreeTag {
    using Type = QFragmentMapData<QTextBlockData> QFragmentMap<QTextBlockData>::*;
};
BlockTreeTag::Type reached(BlockTreeTag);

template struct Reach<TextTag, &QTextDocumentPrivate::text>;
template struct Reach<CursorsTag, &QTextDocumentPrivate::cursors>;
template struct Reach<ChangeFromTag, &QTextDocumentPrivate::docChangeFrom>;
template struct Reach<ChangeOldLengthTag, &QTextDocumentPrivate::docChangeOldLength>;
template struct Reach<ChangeLengthTag, &QTextDocumentPrivate::docChangeLength>;
template struct Reach<FragmentTreeTag, &QFragmentMap<QTextFragmentData>::data>;
template struct Reach<BlockTreeTag, &QFragmentMap<QTextBlockData>::data>;

// Qt's trees colour a node 0 for red, 1 for black.
constexpr quint32 red = 0;
constexpr quint32 black = 1;
// Nodes past the last, so that the next few insertions need no reallocation.
constexpr qsizetype spareNodes = 64;
// Characters between two reports of progress.
constexpr qsizetype progressStep = 1 << 20;

bool isBreak(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

template <class Node>
Node* allocateNodes(qsizetype count)
{
    // Qt grows and frees the array with realloc and free.
    void* memory = std::malloc(std::size_t(count + 1 + spareNodes) * sizeof(Node));
    if (!memory)
        throw std::bad_alloc();
    return static_cast<Node*>(memory);
}

template <class Node>
void setHeader(Node* nodes, qsizetype count, quint32 root)
{
    using Header = typename QFragmentMapData<Node>::Header;
    static_assert(sizeof(Header) <= sizeof(Node));
    auto* head = reinterpret_cast<Header*>(nodes);
    head->root = root;
    head->tag = (quint32('p') << 24) | (quint32('m') << 16) | (quint32('a') << 8) | quint32('p');
    head->node_count = quint32(count);
    head->allocated = quint32(count + 1 + spareNodes);
    head->freelist = quint32(count + 1);
    // The free list runs through right; zero past its head means every node after is unused.
    nodes[count + 1].right = 0;
}

// Links nodes first..last-1 (in document order) into a balanced subtree under parent and gives
// its root; sums gets the subtree's sizes. The deepest level is red, everything above black,
// which gives every path the same number of black nodes: the midpoint split leaves no empty
// link more than one level above the deepest.
template <class Node>
quint32 link(Node* nodes, quint32 first, quint32 last, quint32 parent, int depth, int deepest, quint32 (&sums)[Node::size_array_max])
{
    constexpr int fields = Node::size_array_max;
    for (int f = 0; f < fields; ++f)
        sums[f] = 0;
    if (first >= last)
        return 0;
    const quint32 middle = first + (last - first) / 2;
    Node& node = nodes[middle];
    node.parent = parent;
    node.color = depth == deepest && depth > 0 ? red : black;
    quint32 left[fields];
    quint32 right[fields];
    node.left = link(nodes, first, middle, middle, depth + 1, deepest, left);
    node.right = link(nodes, middle + 1, last, middle, depth + 1, deepest, right);
    for (int f = 0; f < fields; ++f) {
        node.size_left_array[f] = left[f];
        sums[f] = left[f] + node.size_array[f] + right[f];
    }
    return middle;
}

template <class Node>
quint32 linkAll(Node* nodes, qsizetype count)
{
    quint32 sums[Node::size_array_max];
    const int deepest = count > 0 ? int(std::bit_width(quint64(count))) - 1 : 0;
    return link(nodes, 1, quint32(count + 1), 0, 0, deepest, sums);
}

template <class Node>
QFragmentMapData<Node>& treeOf(QFragmentMap<Node>& map);

template <>
QFragmentMapData<QTextFragmentData>& treeOf(QFragmentMap<QTextFragmentData>& map)
{
    return map.*reached(FragmentTreeTag {});
}

template <>
QFragmentMapData<QTextBlockData>& treeOf(QFragmentMap<QTextBlockData>& map)
{
    return map.*reached(BlockTreeTag {});
}

// Checks the subtree under node; gives its black height, or -1 when it is unsound.
template <class Node>
int soundHeight(const QFragmentMapData<Node>& tree, quint32 node, quint32 parent, quint32 (&sums)[Node::size_array_max])
{
    constexpr int fields = Node::size_array_max;
    for (int f = 0; f < fields; ++f)
        sums[f] = 0;
    if (!node)
        return 1;
    const Node& n = *tree.fragment(node);
    if (n.parent != parent || n.color > black)
        return -1;
    if (n.color == red && parent && tree.fragment(parent)->color == red)
        return -1;
    quint32 left[fields];
    quint32 right[fields];
    const int leftHeight = soundHeight(tree, n.left, node, left);
    const int rightHeight = soundHeight(tree, n.right, node, right);
    if (leftHeight < 0 || leftHeight != rightHeight)
        return -1;
    for (int f = 0; f < fields; ++f) {
        if (n.size_left_array[f] != left[f])
            return -1;
        sums[f] = left[f] + n.size_array[f] + right[f];
    }
    return leftHeight + (n.color == black ? 1 : 0);
}

template <class Node>
bool treeIsSound(const QFragmentMapData<Node>& tree)
{
    const quint32 root = tree.root();
    if (root && tree.fragment(root)->color != black)
        return false;
    quint32 sums[Node::size_array_max];
    return soundHeight(tree, root, 0, sums) > 0;
}

} // namespace

TextPieces::Target TextPieces::targetOf(QTextDocument& document)
{
    QTextDocumentPrivate* priv = QTextDocumentPrivate::get(&document);
    QTextFormatCollection* formats = priv->formatCollection();
    Target target;
    // As QTextCursor::insertText takes a plain format and the format of the paragraph it is in.
    target.charFormat = formats->indexForFormat(QTextCharFormat());
    target.blockFormat = formats->indexForFormat(QTextCursor(&document).blockFormat());
    target.revision = document.revision() + 1;
    return target;
}

TextPieces::TextPieces(QString text, const Target& target, const std::atomic<bool>& cancel, std::atomic<qsizetype>& progress)
    : text_(std::move(text))
    , target_(target)
{
    try {
        build(cancel, progress);
    } catch (...) {
        std::free(fragments_);
        std::free(blocks_);
        throw;
    }
}

TextPieces::~TextPieces()
{
    std::free(fragments_);
    std::free(blocks_);
}

void TextPieces::build(const std::atomic<bool>& cancel, std::atomic<qsizetype>& progress)
{
    const qsizetype size = text_.size();
    if (size >= qsizetype(std::numeric_limits<int>::max()) - 1)
        throw std::bad_alloc();
    // The last paragraph's mark, which the text does not have; the document's own last mark is
    // a U+2029 in its buffer like every other.
    text_.append(QChar::ParagraphSeparator);
    char16_t* const chars = reinterpret_cast<char16_t*>(text_.data());

    // First the count, so that each tree is one array made once.
    qsizetype blocks = 1;
    qsizetype pieces = 0;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (!isBreak(c))
            continue;
        if (i > lineStart)
            ++pieces;
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        ++blocks;
        lineStart = i + 1;
    }
    if (size > lineStart)
        ++pieces;
    pieces += blocks;

    fragments_ = allocateNodes<QTextFragmentData>(pieces);
    blocks_ = allocateNodes<QTextBlockData>(blocks);
    fragmentCount_ = pieces;
    blockCount_ = blocks;

    // Then the nodes in document order: a piece for each line's text, a piece for its mark, a
    // paragraph for both.
    qsizetype piece = 1;
    qsizetype block = 1;
    qsizetype reported = 0;
    const auto addPiece = [&](qsizetype at, qsizetype length) {
        QTextFragmentData& node = fragments_[piece++];
        node.size_array[0] = quint32(length);
        node.stringPosition = int(at);
        node.format = target_.charFormat;
    };
    const auto addLine = [&](qsizetype start, qsizetype end, qsizetype mark) {
        if (end > start)
            addPiece(start, end - start);
        chars[mark] = 0x2029;
        addPiece(mark, 1);
        QTextBlockData& node = blocks_[block++];
        node.size_array[0] = quint32(end - start + 1);
        // A paragraph counts once, and for one line until it is laid out.
        node.size_array[1] = 1;
        node.size_array[2] = 1;
        node.format = target_.blockFormat;
        node.layout = nullptr;
        node.userData = nullptr;
        node.userState = -1;
        node.revision = target_.revision;
        node.hidden = 0;
        length_ += end - start + 1;
    };
    lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (!isBreak(c))
            continue;
        const qsizetype end = i;
        // A CR LF is one line end; its LF becomes the mark and the CR stays in the buffer unread.
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n')
            ++i;
        addLine(lineStart, end, i);
        lineStart = i + 1;
        if (i - reported >= progressStep) {
            progress.fetch_add(i - reported, std::memory_order_relaxed);
            reported = i;
            if (cancel.load(std::memory_order_relaxed))
                return;
        }
    }
    addLine(lineStart, size, size);
    progress.fetch_add(size - reported, std::memory_order_relaxed);

    setHeader(fragments_, pieces, linkAll(fragments_, pieces));
    setHeader(blocks_, blocks, linkAll(blocks_, blocks));
    complete_ = !cancel.load(std::memory_order_relaxed);
}

bool TextPieces::install(QTextDocument& document)
{
    if (!complete_)
        return false;
    QTextDocumentPrivate* priv = QTextDocumentPrivate::get(&document);
    const int kept = document.characterCount() - 1;
    if (priv->isInEditBlock() || document.revision() + 1 != target_.revision || kept > length_ - 1
        || document.rootFrame()->childFrames().size() > 0)
        return false;
    const QTextDocumentPrivate::BlockMap& oldBlocks = priv->blockMap();
    if (qsizetype(oldBlocks.numNodes()) > blockCount_)
        return false;

    // The paragraphs already there are the first ones of the pieces; they keep what the view and
    // the colouring made of them. The last of them grows, so its layout goes stale.
    quint32 next = 1;
    quint32 position = 0;
    for (auto it = oldBlocks.begin(); !it.atEnd(); ++it, ++next) {
        const QTextBlockData* old = it.value();
        const QTextBlockData& fresh = blocks_[next];
        const bool last = position + old->size_array[0] > quint32(kept);
        if (!last && old->size_array[0] != fresh.size_array[0])
            return false;
        position += old->size_array[0];
    }

    priv->beginEditBlock();
    QList<std::pair<quint32, quint32>> lineCounts;
    next = 1;
    for (auto it = priv->blockMap().begin(); !it.atEnd(); ++it, ++next) {
        QTextBlockData* old = it.value();
        QTextBlockData& fresh = blocks_[next];
        fresh.layout = std::exchange(old->layout, nullptr);
        fresh.userData = std::exchange(old->userData, nullptr);
        fresh.userState = old->userState;
        fresh.revision = old->revision;
        fresh.hidden = old->hidden;
        if (old->size_array[2] != fresh.size_array[2])
            lineCounts.append({ next, old->size_array[2] });
    }

    std::swap(priv->*reached(TextTag {}), text_);
    auto& fragmentTree = treeOf(priv->fragmentMap());
    auto& blockTree = treeOf(priv->blockMap());
    std::swap(fragmentTree.fragments, fragments_);
    std::swap(blockTree.fragments, blocks_);
    std::free(std::exchange(fragments_, nullptr));
    std::free(std::exchange(blocks_, nullptr));
    text_ = QString();
    // A paragraph laid out keeps its count of lines, which its tree adds up. (The map's own
    // setSize would also reach for a paragraph's invalidate(), which Qt does not export.)
    for (const auto& [node, lines] : std::as_const(lineCounts))
        blockTree.setSize(node, int(lines), 2);

    // One insertion at kept, as far as everyone else can tell.
    const int added = int(length_ - 1 - kept);
    for (QTextCursorPrivate* cursor : std::as_const(priv->*reached(CursorsTag {}))) {
        if (cursor->position >= kept) {
            cursor->position += added;
            cursor->changed = true;
        }
        if (cursor->anchor >= kept)
            cursor->anchor += added;
        if (cursor->adjusted_anchor >= kept)
            cursor->adjusted_anchor += added;
    }
    priv->*reached(ChangeFromTag {}) = kept;
    priv->*reached(ChangeOldLengthTag {}) = 0;
    priv->*reached(ChangeLengthTag {}) = added;
    priv->endEditBlock();
    complete_ = false;
    return true;
}

QString TextPieces::textFrom(qsizetype from) const
{
    QString rest;
    if (!fragments_)
        return rest;
    rest.reserve(std::max<qsizetype>(0, length_ - 1 - from));
    qsizetype position = 0;
    // Nodes are in document order; the last is the document's own last mark.
    for (qsizetype n = 1; n < fragmentCount_; ++n) {
        const QTextFragmentData& piece = fragments_[n];
        const qsizetype size = piece.size_array[0];
        const qsizetype start = std::max(from, position);
        if (position + size > start)
            rest.append(QStringView(text_).sliced(piece.stringPosition + (start - position), position + size - start));
        position += size;
    }
    return rest;
}

bool TextPieces::treesAreSound(const QTextDocument& document)
{
    auto* priv = const_cast<QTextDocumentPrivate*>(QTextDocumentPrivate::get(&document));
    const auto& fragments = treeOf(priv->fragmentMap());
    const auto& blocks = treeOf(priv->blockMap());
    return treeIsSound(fragments) && treeIsSound(blocks) && fragments.length() == blocks.length()
        && blocks.length(1) == int(priv->blockMap().numNodes());
}

} // namespace platform
