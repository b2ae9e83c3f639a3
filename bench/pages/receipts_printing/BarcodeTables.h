#pragma once

#include <array>

// The fixed lists of the barcode pages.

// The driver's own kinds: BarcodeType is the item's position.
inline constexpr const char *DriverBarcodeTypes[] = {
    "0. Code128A (только линии)", "1. Code128B (только линии)", "2. Code128C (только линии)",
    "3. QR Code (только графика)", "4. Code128 auto", "5. Code39", "6. Code93", "7. ITF14", "8. UPCA", "9. UPCE",
    "10. PDF417 (только графика)", "11. AZTEC (только графика)", "12. ITF 2 of 5 Interleaved",
};

// What a barcode print is aligned by, the item's position sent as BarcodeAlignment. "Штрихкод" shows
// the capitalised list.
inline constexpr const char *BarcodeAlignments[] = {"по центру", "влево", "вправо"};
inline constexpr const char *BarcodeAlignmentsCapitalised[] = {"По центру", "Влево", "Вправо"};

// A kind the printer's own barcode engine draws: the code it takes and the name the list shows.
struct TBarcode
{
    int Code;
    const char *Name;
};

inline constexpr TBarcode PrinterBarcodes[] = {
    {0, "UPC-A"},         {1, "UPC-E"},
    {2, "EAN13 (JAN)"},   {3, "EAN8 (JAN)"},
    {4, "CODE39"},        {5, "ITF"},
    {6, "CODABAR"},       {7, "CODE93"},
    {8, "CODE128"},       {10, "PDF417"},
    {11, "GS1 Omnidirectional"}, {12, "GS1 Truncated"},
    {13, "GS1 Limited"},  {14, "GS1 Expanded"},
    {15, "GS1 Stacked"},  {16, "GS1 Stacked Omnidirectional"},
    {17, "GS1 Expanded Stacked"}, {20, "CODE32"},
};

// A sample of "Печатать все штрих-коды": the label printed above it, its data and the printer's code.
struct TBarcodeParams
{
    const char *Text;
    const char *Data;
    int Code;
};

// Every printer kind but CODE32, in the list's order.
inline constexpr TBarcodeParams PrinterBarcodeSamples[] = {
    {"UPC-A: ", "123456789012", 0},
    {"UPC-E: ", "123456789012", 1},
    {"EAN13: ", "123456789012", 2},
    {"EAN8: ", "1234567", 3},
    {"CODE39: ", "123456789012", 4},
    {"ITF25: ", "123456789012", 5},
    {"CODABAR: ", "A123456789012D", 6},
    {"CODE93: ", "123456789012", 7},
    {"CODE128: ", "123456789012", 8},
    {"PDF417: ", "123456789012", 10},
    {"GS1 DataBar Omnidirectional: ", "1234567890123", 11},
    {"GS1 DataBar Truncated: ", "1234567890123", 12},
    {"GS1 DataBar Limited: ", "1234567890123", 13},
    {"GS1 DataBar Expanded: ", "123456789012", 14},
    {"GS1 DataBar Stacked: ", "1234567890123", 15},
    {"GS1 DataBar Stacked Omnidirectional: ", "1234567890123", 16},
    {"GS1 DataBar Expanded Stacked: ", "123456789012", 17},
};

// A 2D kind: the code sent as BarcodeType, its name, and what its five parameters mean.
struct T2DBarcodeType
{
    int Code;
    const char *Name;
    std::array<const char *, 5> Captions;
};

inline constexpr std::array<const char *, 5> QRCodeCaptions = {
    "Версия, 0=авто:", "Маска, 0=авто:", "Размер точки, 3-8:", "Не используется", "Ур. коррекц. ошибок, 0-3:"};

inline constexpr T2DBarcodeType Barcode2DTypes[] = {
    {0, "PDF 417", {"Количество столбцов:", "Количество рядов:", "Ширина:", "Высота:", "Ур. коррекц. ошибок:"}},
    {1, "DATAMATRIX", {"Схема кодирования:", "Поворот:", "Размер точки:", "Размер символа:", "Не используется"}},
    {2, "AZTEC", {"Схема кодирования:", "Не используется", "Размер точки:", "Размер символа:", "Ур. коррекц. ошибок:"}},
    {3, "QR Code", QRCodeCaptions},
    // The QR code of the alcohol-sale receipts.
    {131, "ЕГАИС", QRCodeCaptions},
};
