// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/FlowLayout.h"

#include "support/LaunchedApp.h"
#include "support/QtTestMain.h"

#include <QTest>
#include <QWidget>

#include <vector>

namespace {

// A widget that asks for a given size and can shrink to a given minimum.
class Block : public QWidget {
public:
    Block(QSize hint, QSize minimum, QWidget* parent)
        : QWidget(parent)
        , hint_(hint)
    {
        // Set on the widget, so the layout sees a lower limit separate from the preferred size in
        // hint_.
        setMinimumSize(minimum);
    }
    QSize sizeHint() const override { return hint_; }

private:
    QSize hint_;
};

} // namespace

using Widths = std::vector<int>;
using Rows = std::vector<int>;

// Checks how FlowLayout places blocks, by calling setGeometry() on a host that is never shown and
// reading back the widgets' geometry. The wrapping test takes its cases from the function with the
// _data suffix, which Qt Test runs first; the others build their own small layouts. Each test has
// its own host on the stack, which deletes the blocks and the layout with it.
class FlowLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing_support::launchApp(); }

    void blocksWrapOntoRowsThatFitTheWidth_data()
    {
        // QFETCH looks columns up by these names, so they must match its variable names. Widths
        // and Rows are the same type, so swapping the two values in a row would still compile.
        QTest::addColumn<int>("width");
        QTest::addColumn<Widths>("hintWidths");
        QTest::addColumn<Rows>("expectedRows"); // the row each block lands in
        QTest::newRow("allOnOneRowWhenWide") << 400 << Widths { 100, 100, 100 } << Rows { 0, 0, 0 };
        QTest::newRow("exactFitStaysOnOneRow") << 320 << Widths { 100, 100, 100 } << Rows { 0, 0, 0 };
        // Three blocks and two gaps need 3 * 100 + 2 * 10 = 320 px, one more than there is.
        QTest::newRow("onePixelShortWrapsTheLast") << 319 << Widths { 100, 100, 100 } << Rows { 0, 0, 1 };
        QTest::newRow("stacksWhenOnlyOneFits") << 150 << Widths { 100, 100, 100 } << Rows { 0, 1, 2 };
        QTest::newRow("wideBlockTakesARowOfItsOwn") << 300 << Widths { 60, 280, 60 } << Rows { 0, 1, 2 };
        // The first block prefers 200 px but may shrink to 20, so it is cut to 120 and fills its
        // row.
        QTest::newRow("blockWiderThanTheAreaShrinksToIt") << 120 << Widths { 200, 50 } << Rows { 0, 1 };
    }

    // Blocks 30 px high, 10 px apart, no margins.
    void blocksWrapOntoRowsThatFitTheWidth()
    {
        QFETCH(int, width);
        QFETCH(Widths, hintWidths);
        QFETCH(Rows, expectedRows);
        QWidget host;
        auto* flow = new platform::FlowLayout(&host);
        flow->setSpacing(10);
        flow->setContentsMargins(0, 0, 0, 0);
        std::vector<Block*> blocks;
        for (int w : hintWidths) {
            blocks.push_back(new Block(QSize(w, 30), QSize(20, 30), &host));
            flow->addWidget(blocks.back());
        }
        flow->setGeometry(QRect(0, 0, width, 1000));

        int rows = 0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const QRect g = blocks[i]->geometry();
            // Rows repeat every 40 px: 30 of block and 10 of gap.
            QVERIFY2(g.top() == expectedRows[i] * 40, qPrintable(QStringLiteral("block %1 is at %2").arg(i).arg(g.top())));
            QVERIFY2(g.left() >= 0, qPrintable(QStringLiteral("block %1").arg(i)));
            QVERIFY2(g.right() <= width - 1, qPrintable(QStringLiteral("block %1 spills out of the row").arg(i)));
            // The highest row index plus one gives the number of rows, which the height check
            // below uses.
            rows = std::max(rows, expectedRows[i] + 1);
        }
        // For three rows this is 3 * 30 + 2 * 10 = 110: there is no gap after the last row.
        QCOMPARE(flow->heightForWidth(width), rows * 30 + (rows - 1) * 10);
    }

    void hiddenItemsTakeNoPlace()
    {
        QWidget host;
        auto* flow = new platform::FlowLayout(&host);
        flow->setSpacing(10);
        flow->setContentsMargins(0, 0, 0, 0);
        auto* first = new Block(QSize(100, 30), QSize(20, 30), &host);
        auto* hidden = new Block(QSize(100, 30), QSize(20, 30), &host);
        auto* last = new Block(QSize(100, 30), QSize(20, 30), &host);
        flow->addWidget(first);
        flow->addWidget(hidden);
        flow->addWidget(last);
        // The host is never shown, so it is this explicit hide that counts, not whether a block is
        // on screen.
        hidden->hide();
        flow->setGeometry(QRect(0, 0, 215, 100));
        QCOMPARE(last->geometry().topLeft(), QPoint(110, 0));
        // Two blocks and one gap: 100 + 10 + 100. The hidden block adds neither its width nor a
        // second gap.
        QCOMPARE(flow->sizeHint(), QSize(210, 30));
    }

    void marginsSurroundTheRows()
    {
        QWidget host;
        auto* flow = new platform::FlowLayout(&host);
        flow->setSpacing(4);
        flow->setContentsMargins(5, 6, 7, 8);
        auto* a = new Block(QSize(50, 20), QSize(50, 20), &host);
        auto* b = new Block(QSize(50, 20), QSize(50, 20), &host);
        flow->addWidget(a);
        flow->addWidget(b);
        // Taking off the side margins leaves 50 px, one block wide, so the two have to stack.
        flow->setGeometry(QRect(0, 0, 5 + 50 + 7, 200));
        QCOMPARE(a->geometry(), QRect(5, 6, 50, 20));
        // The top margin, the first block and one gap put it at 6 + 20 + 4 = 30.
        QCOMPARE(b->geometry(), QRect(5, 30, 50, 20));
        QCOMPARE(flow->heightForWidth(62), 6 + 20 + 4 + 20 + 8);
        // Never narrower than the widest block, so stacking always fits.
        QCOMPARE(flow->minimumSize(), QSize(5 + 50 + 7, 6 + 20 + 8));
    }

    void removedItemsAreGivenBack()
    {
        QWidget host;
        auto* flow = new platform::FlowLayout(&host);
        auto* a = new Block(QSize(50, 20), QSize(50, 20), &host);
        flow->addWidget(a);
        // With one item, index 1 is just past the end. Both bad indexes must give null and leave
        // the item for the valid call below.
        QCOMPARE(flow->takeAt(1), nullptr);
        QCOMPARE(flow->takeAt(-1), nullptr);
        QLayoutItem* item = flow->takeAt(0);
        QVERIFY(item != nullptr);
        QCOMPARE(item->widget(), a);
        QCOMPARE(flow->count(), 0);
        // The caller owns the item after takeAt(). The widget is not deleted with it and stays a
        // child of host.
        delete item;
    }
};

ORVEL_TEST_MAIN(FlowLayoutTest)

#include "tst_flow_layout.moc"
