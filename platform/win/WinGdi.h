// Device contexts and drawing objects of the layer. Drawing goes into the 32-bit surface of a
// window or into a bitmap selected into a memory device context.
#pragma once

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

// Device contexts
HDC GetDC(HWND hwnd);
// Gives back what GetDC returned for the same window. A context from BeginPaint ends with
// EndPaint, and one from CreateCompatibleDC with DeleteDC.
int ReleaseDC(HWND hwnd, HDC dc);
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HWND WindowFromDC(HDC dc);
// Returns the object that was selected before. Keep it and select it back before deleting the new
// object or the context, because an object still selected must not be deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
HGDIOBJ GetCurrentObject(HDC dc, UINT kind);
int GetObjectA(HGDIOBJ object, int size, void* out);
BOOL GdiFlush();
// HORZRES, VERTRES, BITSPIXEL, PLANES, LOGPIXELSX, LOGPIXELSY; 0 for anything else.
int GetDeviceCaps(HDC dc, int index);

// State
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
// Takes the small R2_ numbers for pens and fills; the DWORD codes such as SRCCOPY belong to the
// blit functions.
int SetROP2(HDC dc, int mode);
int SetStretchBltMode(HDC dc, int mode);
int SetPolyFillMode(HDC dc, int mode);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL GetWindowOrgEx(HDC dc, POINT* origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, POINT* previous);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
BOOL GetCurrentPositionEx(HDC dc, POINT* position);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Objects
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// By Win32 convention a negative height asks for the height of the characters and a positive one
// for the whole line cell, so the sign changes the size of the text.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, const char* face);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Stores the address of the pixels through bits. With no section given that memory belongs to the
// bitmap and goes with it in DeleteObject. Call GdiFlush before touching the pixels directly, so
// that pending drawing is finished.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section, DWORD offset);

// Lines and shapes
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
BOOL AngleArc(HDC dc, int x, int y, DWORD radius, float startAngle, float sweepAngle);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// Draws by inverting, so a second call with the same rectangle removes the first; drawing and
// erasing must come in pairs.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
// Has no source bitmap, so it suits operations that do without one: PATCOPY, DSTINVERT, BLACKNESS
// and WHITENESS.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);

// Text
BOOL TextOutA(HDC dc, int x, int y, const char* text, int length);
LONG TabbedTextOutA(HDC dc, int x, int y, const char* text, int length, int tabCount, const int* tabStops,
                    int tabOrigin);
int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format);
// Packs the size into one value, width in the low word and height in the high word; LOWORD and
// HIWORD split it.
DWORD GetTabbedTextExtentA(HDC dc, const char* text, int length, int tabCount, const int* tabStops);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int length, SIZE* size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
int GetTextFaceA(HDC dc, int size, char* face);

// Bitmaps and blits
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh, DWORD rop);
int SetDIBitsToDevice(HDC dc, int xDest, int yDest, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);

// Regions and clipping (clip regions are in device coordinates, as the system's are)
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
// The destination must be an existing region, whose contents are replaced; an empty one from
// CreateRectRgn will do. The answer is a region kind such as NULLREGION, or RGN_ERROR.
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC dc, HRGN region);
// The context works with a copy, so the caller still owns the region and deletes it. Being in
// device coordinates, it does not shift with SetWindowOrgEx.
int SelectClipRgn(HDC dc, HRGN region);
// Answers 1 when a clip region was copied into the given region, 0 when there is none and -1 on
// failure, not one of the region kinds.
int GetClipRgn(HDC dc, HRGN region);
int GetClipBox(HDC dc, RECT* box);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
BOOL PtVisible(HDC dc, int x, int y);

// Rectangle helpers
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL IsRectEmpty(const RECT* rect);
BOOL OffsetRect(RECT* rect, int dx, int dy);
// Moves every side outward, so dx = 2 makes the rectangle 4 wider; negative amounts shrink it.
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
// Left and top edges count as inside, right and bottom as outside: in a rectangle from 0 to 10, x
// = 9 is in and x = 10 is out.
BOOL PtInRect(const RECT* rect, POINT point);
