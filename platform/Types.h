// Basic types, handles, records and constants of the Windows CE and Pocket PC services that the
// program calls. These are this project's own declarations, written from what the program uses.
#pragma once

#include <cstddef>
#include <cstdint>

// Text is UTF-16 on every host. Linux's wchar_t has 32 bits, so literals need the u prefix and
// std::u16string is the matching string class.
typedef char16_t WCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef char CHAR;
typedef const char* LPCSTR;
typedef uint8_t BYTE;
typedef uint16_t WORD;
// DWORD and LONG are fixed at 32 bits because long has 64 on 64-bit Linux, which would change
// record layouts and wrap-around.
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef int32_t INT;
typedef int BOOL;
// The message parameters are as wide as a pointer, so a message can carry an address; storing one
// in a DWORD would cut it on a 64-bit host.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uint32_t COLORREF;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef DWORD* LPDWORD;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// Handles are opaque ids into tables the platform owns. A stale or wrong-kind handle is refused.
struct HANDLE__;
// These tags are only declared here. Each gives its handle a pointer type of its own, so passing
// an HWND where an HDC is wanted does not compile.
struct HWND__;
struct HDC__;
struct HGDIOBJ__;
struct HICON__;
struct HINSTANCE__;
struct HACCEL__;
struct HMENU__;
struct HRSRC__;
typedef HANDLE__* HANDLE;
typedef HWND__* HWND;
typedef HDC__* HDC;
typedef HGDIOBJ__* HGDIOBJ;  // bitmaps, pens, brushes and fonts share one table
// All four are the same type, so the compiler accepts a pen where a font is wanted; only the type
// stored in the object tells them apart.
typedef HGDIOBJ HBITMAP;
typedef HGDIOBJ HPEN;
typedef HGDIOBJ HBRUSH;
typedef HGDIOBJ HFONT;
typedef HICON__* HICON;
typedef HINSTANCE__* HINSTANCE;
typedef HACCEL__* HACCEL;
typedef HMENU__* HMENU;
typedef HRSRC__* HRSRC;
typedef HANDLE HGLOBAL;

// Failure here is -1, not null, so a plain null test on a file handle misses it.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// Cuts the id to 16 bits, so the pointer value stays below 0x10000, where IS_INTRESOURCE
// recognises it. Such a value is a number and must never be read as a string.
#define MAKEINTRESOURCEW(i) \
    (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
// Null passes too, as id 0; test for null first where the difference matters.
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
// LOWORD and HIWORD give unsigned halves. A packed coordinate of -1 comes back as 65535 unless it
// is cast to a signed 16-bit type.
#define LOWORD(l) (static_cast<WORD>(static_cast<uintptr_t>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<uintptr_t>(l) >> 16) & 0xFFFF))
// MAKELPARAM(3, 2) is 0x00020003. The halves are joined as a DWORD before widening, so a high half
// of 0x8000 or more is not sign-extended into a 64-bit LPARAM.
#define MAKELPARAM(lo, hi)                                             \
    (static_cast<LPARAM>((static_cast<DWORD>(static_cast<WORD>(lo))) | \
                         (static_cast<DWORD>(static_cast<WORD>(hi)) << 16)))
// Each channel is cut to a byte, so 256 becomes 0 instead of spilling into the next. RGB(0x12,
// 0x34, 0x56) is 0x00563412.
#define RGB(r, g, b)                                                         \
    (static_cast<COLORREF>((static_cast<BYTE>(r)) |                          \
                           (static_cast<DWORD>(static_cast<BYTE>(g)) << 8) | \
                           (static_cast<DWORD>(static_cast<BYTE>(b)) << 16)))
#define GetRValue(c) (static_cast<BYTE>((c)&0xFF))
#define GetGValue(c) (static_cast<BYTE>(((c) >> 8) & 0xFF))
#define GetBValue(c) (static_cast<BYTE>(((c) >> 16) & 0xFF))

struct POINT {
    LONG x;
    LONG y;
};

// Right and bottom edges are excluded.
struct RECT {
    // Width is right - left with no 1 added: left 0 and right 240 cover columns 0 to 239.
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

struct SIZE {
    LONG cx;
    LONG cy;
};

// ---- Files -------------------------------------------------------------------------------------
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define OPEN_EXISTING 3u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_BEGIN 0u
#define FILE_CURRENT 1u
#define FILE_END 2u
#define INVALID_SET_FILE_POINTER 0xFFFFFFFFu

// ---- Code pages --------------------------------------------------------------------------------
#define CP_ACP 0u
// A text conversion flag, unrelated to the message box flags below that share its MB_ prefix.
#define MB_PRECOMPOSED 0x00000001u

// ---- Windows and messages ----------------------------------------------------------------------
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
// LRESULT and INT_PTR are both intptr_t, so this is the same type as WNDPROC and the compiler will
// not notice one passed for the other.
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HANDLE hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
    // Placed last, so an initialiser listing the seven members above still lines up. Its default
    // covers only this member; a plain local MSG leaves the others unset.
    DWORD lPrivate = 0;  // the platform's own: the character a typed key carries (MessageQueue.h)
};
typedef MSG* LPMSG;

struct CREATESTRUCTW {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x, so filling this record by position in the usual x,
    // y order swaps them.
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
};

#define CS_VREDRAW 0x0001u
#define CS_HREDRAW 0x0002u

// Zero, so it cannot be tested with &; it is the absence of WS_POPUP and WS_CHILD.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
// Two bits, 0x00800000 and 0x00400000. Compare the masked value with WS_CAPTION, since a non-zero
// result may mean just one of them.
#define WS_CAPTION 0x00C00000u
#define WS_SYSMENU 0x00080000u
#define WS_EX_TOPMOST 0x00000008u
// The same bit as WS_POPUP, but meant for the extended style; in the ordinary style word it would
// read as a popup.
#define WS_EX_CAPTIONOKBTN 0x80000000u

// The smallest int, a marker and not a position. Replace it before doing arithmetic, as adding a
// negative offset overflows.
#define CW_USEDEFAULT (static_cast<int>(0x80000000u))

#define GWL_WNDPROC (-4)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8

// HWND_TOP equals a null HWND, and the two below are markers as well; they name a place in the
// stacking order, not a window to look up.
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<intptr_t>(0)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<intptr_t>(-2)))
// The SWP_NO flags work in reverse: a set bit leaves that property alone, so passing 0 applies
// position, size and order.
#define SWP_NOSIZE 0x0001u
#define SWP_NOMOVE 0x0002u
#define SWP_NOZORDER 0x0004u
#define SWP_NOACTIVATE 0x0010u
#define SWP_SHOWWINDOW 0x0040u
#define SWP_HIDEWINDOW 0x0080u

#define WM_NULL 0x0000u
#define WM_CREATE 0x0001u
#define WM_DESTROY 0x0002u
#define WM_MOVE 0x0003u
#define WM_SIZE 0x0005u
#define WM_ACTIVATE 0x0006u
#define WM_SETFOCUS 0x0007u
#define WM_KILLFOCUS 0x0008u
#define WM_PAINT 0x000Fu
#define WM_CLOSE 0x0010u
#define WM_QUIT 0x0012u
#define WM_ERASEBKGND 0x0014u
#define WM_SHOWWINDOW 0x0018u
#define WM_SETTINGCHANGE 0x001Au
#define WM_KEYDOWN 0x0100u
#define WM_KEYUP 0x0101u
#define WM_CHAR 0x0102u
#define WM_INITDIALOG 0x0110u
#define WM_COMMAND 0x0111u
#define WM_MOUSEMOVE 0x0200u
#define WM_LBUTTONDOWN 0x0201u
#define WM_LBUTTONUP 0x0202u

#define WA_INACTIVE 0
#define WA_ACTIVE 1

#define IDOK 1
#define IDCANCEL 2

#define MB_OK 0x00000000u
#define MB_ICONERROR 0x00000010u
// 0x30 includes the 0x10 of MB_ICONERROR, so testing that bit alone takes a warning for an error.
// Compare the whole icon field.
#define MB_ICONWARNING 0x00000030u

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1

// Virtual keys the program and the host use.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
// Key codes are not characters: 0x25 to 0x28 are the arrows here but % & ' ( in ASCII. Keep
// WM_KEYDOWN and WM_CHAR values apart.
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_OEM_1 0xBA  // the punctuation keys of a US keyboard: ;:
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF       // /?
#define VK_OEM_3 0xC0       // `~
#define VK_OEM_4 0xDB       // [{
#define VK_OEM_5 0xDC       // \|
#define VK_OEM_6 0xDD       // ]}
#define VK_OEM_7 0xDE       // '"
#define VK_PROCESSKEY 0xE5  // a key an input method took

// Accelerators.
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
// With FVIRTKEY in fVirt, key is a virtual key code, otherwise a character. Modifiers are added as
// bits: Ctrl+Shift with a virtual key is 0x01 | 0x08 | 0x04 = 0x0D.
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

// ---- Drawing -----------------------------------------------------------------------------------
#define TRANSPARENT 1
// A background mode, compared for equality. ETO_OPAQUE has the same value but is an option bit,
// and ExtTextOutW treats the two separately.
#define OPAQUE 2
#define SRCCOPY 0x00CC0020u
#define PS_SOLID 0
// Stock objects are numbered from 0, so 0 means the white brush and not "none".
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DI_MASK 0x0001u
#define DI_IMAGE 0x0002u
#define DI_NORMAL 0x0003u
#define ETO_OPAQUE 0x0002u
#define ETO_CLIPPED 0x0004u
// DT_LEFT and DT_TOP are zero and cannot be tested; DrawTextW falls back to them when the centring
// flags are absent.
#define DT_LEFT 0x0000u
#define DT_TOP 0x0000u
#define DT_CENTER 0x0001u
// DrawTextW acts on this only together with DT_SINGLELINE.
#define DT_VCENTER 0x0004u
#define DT_SINGLELINE 0x0020u
#define DT_NOCLIP 0x0100u
#define DT_NOPREFIX 0x0800u
// No colour made by RGB can equal this, because RGB leaves the top byte zero.
#define CLR_INVALID 0xFFFFFFFFu

#define LF_FACESIZE 32
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GB2312_CHARSET 134
#define RUSSIAN_CHARSET 204
#define FW_NORMAL 400
#define FW_BOLD 700

struct LOGFONTW {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};

// ---- Resources ---------------------------------------------------------------------------------
// Resource types for FindResourceW.
#define RT_DIALOG MAKEINTRESOURCEW(5)

// A dialog template as this platform keeps it; FindResourceW/LoadResource/LockResource on a
// dialog resource give a pointer to one, which DialogBoxIndirectParamW runs.
struct DialogControl {
    enum Kind { StaticText, StaticIcon, Button } kind;
    int x, y, cx, cy;  // dialog units
    LPCWSTR text;      // text, or the icon's resource name for StaticIcon
    int iconId;        // icon resource id for StaticIcon (0 when named by text)
    int id;            // control identifier; -1 for none
    DWORD style;
};
struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    int x, y, cx, cy;  // dialog units
    LPCWSTR caption;
    LPCWSTR fontFace;
    int fontPoints;
    // A borrowed array of controlCount entries. The template does not own it, so the array must
    // live as long as the template is in use.
    const DialogControl* controls;
    int controlCount;
};
typedef const DialogTemplate* LPCDLGTEMPLATEW;

// ---- Pocket PC shell ---------------------------------------------------------------------------
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;
    COLORREF clrBk;
};

// 12 bytes on the device: the size and two words of shell state.
struct SHACTIVATEINFO {
    DWORD cbSize;
    HWND hwndLastFocus;
    // The four bit-fields fill one 32-bit word: 1 + 1 + 1 + 29. With 8-byte handles the whole
    // record takes 24 bytes instead of 12, so use sizeof and not a literal size.
    UINT fSipUp : 1;
    UINT fSipOnDeactivation : 1;
    UINT fActive : 1;
    UINT fReserved : 29;
};

#define SHIDIM_FLAGS 0x0001u
// Goes in dwFlags, while SHIDIM_FLAGS, equal in value, goes in dwMask.
#define SHIDIF_DONEBUTTON 0x0001u
#define SHIDIF_SIZEDLG 0x0002u
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004u
#define SHIDIF_SIPDOWN 0x0008u
struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};

struct SHELLEXECUTEINFO {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HANDLE hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
