// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/look/FlowLayout.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// A widget that asks for a given size and can shrink to a given minimum.
class Block : public QWidget {
public:
    Block(QSize hint, QSize minimum, QWidget* parent)
        : QWidget(parent)
        , hint_(hint)
    {
        // The minimum goes to the widget itself, so the layout can read it apart from the
        // preferred size that sizeHint() reports.
        setMinimumSize(minimum);
    }
    QSize sizeHint() const override { return hint_; }

private:
    QSize hint_;
};

// One case of the wrapping table. hintWidths and expectedRows run in parallel, one entry per
// block, and must have the same length because the test indexes both with the same number.
struct FlowCase {
    const char* name;
    int width;
    std::vector<int> hintWidths;
    std::vector<int> expectedRows; // the row each block lands in
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FlowCase.
void PrintTo(const FlowCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.width << " px)";
}

class FlowRows : public ::testing::TestWithParam<FlowCase> {
};

// Blocks 30 px high, 10 px apart, no margins.
TEST_P(FlowRows, blocksWrapOntoRowsThatFitTheWidth)
{
    const FlowCase& c = GetParam();
    QWidget host;
    auto* flow = new platform::FlowLayout(&host);
    flow->setSpacing(10);
    flow->setContentsMargins(0, 0, 0, 0);
    std::vector<Block*> blocks;
    for (int w : c.hintWidths) {
        blocks.push_back(new Block(QSize(w, 30), QSize(20, 30), &host));
        flow->addWidget(blocks.back());
    }
    // Laying out by hand needs neither a shown window nor an event loop. The height is generous:
    // three rows take only 110 px.
    flow->setGeometry(QRect(0, 0, c.width, 1000));

    int rows = 0;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const QRect g = blocks[i]->geometry();
        // A row starts 30 + 10 = 40 px below the one before, so row 2 has its top at 80.
        EXPECT_EQ(g.top(), c.expectedRows[i] * 40) << "block " << i;
        EXPECT_GE(g.left(), 0) << "block " << i;
        // QRect::right() is left + width - 1, hence the last allowed column is width - 1.
        EXPECT_LE(g.right(), c.width - 1) << "block " << i << " spills out of the row";
        rows = std::max(rows, c.expectedRows[i] + 1);
    }
    EXPECT_EQ(flow->heightForWidth(c.width), rows * 30 + (rows - 1) * 10);
}

// Three blocks of 100 with two gaps need 320 px, so 320 holds them and 319 pushes the third down.
// In the 300 px case 60 + 10 + 280 = 350 is too wide on either side of the large block.
INSTANTIATE_TEST_SUITE_P(Widths, FlowRows,
    ::testing::Values(
        FlowCase { "allOnOneRowWhenWide", 400, { 100, 100, 100 }, { 0, 0, 0 } },
        FlowCase { "exactFitStaysOnOneRow", 320, { 100, 100, 100 }, { 0, 0, 0 } },
        FlowCase { "onePixelShortWrapsTheLast", 319, { 100, 100, 100 }, { 0, 0, 1 } },
        FlowCase { "stacksWhenOnlyOneFits", 150, { 100, 100, 100 }, { 0, 1, 2 } },
        FlowCase { "wideBlockTakesARowOfItsOwn", 300, { 60, 280, 60 }, { 0, 1, 2 } },
        FlowCase { "blockWiderThanTheAreaShrinksToIt", 120, { 200, 50 }, { 0, 1 } }),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return std::string(info.param.name); });

TEST(FlowLayout, hiddenItemsTakeNoPlace)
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
    hidden->hide();
    flow->setGeometry(QRect(0, 0, 215, 100));
    // Only one block and one gap come before it: 100 + 10. Had the hidden block counted, the three
    // would need 320 px and the last would wrap at 215.
    EXPECT_EQ(last->geometry().topLeft(), QPoint(110, 0));
    EXPECT_EQ(flow->sizeHint(), QSize(210, 30));
}

TEST(FlowLayout, marginsSurroundTheRows)
{
    QWidget host;
    auto* flow = new platform::FlowLayout(&host);
    flow->setSpacing(4);
    flow->setContentsMargins(5, 6, 7, 8);
    auto* a = new Block(QSize(50, 20), QSize(50, 20), &host);
    auto* b = new Block(QSize(50, 20), QSize(50, 20), &host);
    flow->addWidget(a);
    flow->addWidget(b);
    // The margins leave exactly 50 px, room for one block, so the second goes below at 6 + 20 + 4
    // = 30.
    flow->setGeometry(QRect(0, 0, 5 + 50 + 7, 200));
    EXPECT_EQ(a->geometry(), QRect(5, 6, 50, 20));
    EXPECT_EQ(b->geometry(), QRect(5, 30, 50, 20));
    EXPECT_EQ(flow->heightForWidth(62), 6 + 20 + 4 + 20 + 8);
    // Never narrower than the widest block, so stacking always fits.
    EXPECT_EQ(flow->minimumSize(), QSize(5 + 50 + 7, 6 + 20 + 8));
}

TEST(FlowLayout, removedItemsAreGivenBack)
{
    QWidget host;
    auto* flow = new platform::FlowLayout(&host);
    auto* a = new Block(QSize(50, 20), QSize(50, 20), &host);
    flow->addWidget(a);
    EXPECT_EQ(flow->takeAt(1), nullptr);
    EXPECT_EQ(flow->takeAt(-1), nullptr);
    QLayoutItem* item = flow->takeAt(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->widget(), a);
    EXPECT_EQ(flow->count(), 0);
    // takeAt() passes the item to the caller. Deleting it leaves the widget alone, which still
    // belongs to host.
    delete item;
}

} // namespace
