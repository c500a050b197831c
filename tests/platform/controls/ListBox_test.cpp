#include "ControlsFixture.h"

namespace {

constexpr DWORD TapeStyle = WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_MULTIPLESEL | LBS_OWNERDRAWFIXED | LBS_EXTENDEDSEL;

class ListBoxTest : public ControlsTest {
protected:
    HWND createList(DWORD style, int visibleItems = 5)
    {
        list = create("ListBox", nullptr, style, RECT { 10, 10, 210, 10 + visibleItems * 20 }, 7);
        return list;
    }
    void addItems(int count)
    {
        for (int i = 0; i < count; ++i)
            SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(1000 + i));
        pump();
    }
    LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessage(list, message, wParam, lParam); }
    std::vector<int> selectedItems()
    {
        std::vector<int> out(static_cast<size_t>(std::max<LRESULT>(0, send(LB_GETSELCOUNT))));
        out.resize(static_cast<size_t>(send(LB_GETSELITEMS, static_cast<WPARAM>(out.size()), reinterpret_cast<LPARAM>(out.data()))));
        return out;
    }
    POINT pointOnItem(int index)
    {
        RECT rect;
        send(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        return POINT { rect.left + 10, (rect.top + rect.bottom) / 2 };
    }

    HWND list = 0;
};

TEST_F(ListBoxTest, SelectionMessagesOfAMultipleList)
{
    createList(TapeStyle);
    addItems(6);
    EXPECT_EQ(send(LB_GETCOUNT), 6);
    EXPECT_EQ(send(LB_SETSEL, TRUE, 4), LB_OKAY);
    send(LB_SETSEL, TRUE, 1);
    send(LB_SETSEL, TRUE, 2);
    EXPECT_EQ(selectedItems(), (std::vector<int> { 1, 2, 4 }));
}

}  // namespace
