#pragma once

#include "MorvexLib_TLB.h"

#include <QByteArray>
#include <functional>

// The capability and size getters, each one model parameter: name, kind, number.
#define DRIVER_MODEL_PARAMS(X) \
    X(CapJrnSensor, Bool, 1) X(CapJrnOpticalSensor, Bool, 2) X(CapJrnLeverSensor, Bool, 3) \
    X(CapRecSensor, Bool, 4) X(CapRecOpticalSensor, Bool, 5) X(CapRecLeverSensor, Bool, 6) \
    X(CapSlpDocumentHiSensor, Bool, 7) X(CapSlpDocumentLoSensor, Bool, 8) X(CapCoverSensor, Bool, 9) \
    X(CapEKLZOverflowSensor, Bool, 10) X(CapTaxCalc, Bool, 11) X(TaxCalcField, Int, 12) \
    X(CapCashDrawerAsPresenter, Bool, 13) X(CapCashDrawerSensor, Bool, 14) X(CapPrsPaperInSensor, Bool, 15) \
    X(CapPrsPaperOutSensor, Bool, 16) X(CapPresenter, Bool, 17) X(CapPresenterCommands, Bool, 18) \
    X(CapBillAcceptor, Bool, 19) X(CapSlip, Bool, 20) X(CapNonfiscalDocument, Bool, 21) X(CapJournal, Bool, 22) \
    X(CapTaxKeyboard, Bool, 23) X(Font1Width, Int, 24) X(Font2Width, Int, 25) X(SwapLineBytes, Bool, 26) \
    X(FirstDrawLine, Int, 27) X(CapBrenvik, Bool, 28) X(InnDigitCount, Int, 29) X(RnmDigitCount, Int, 30) \
    X(GetModelID, Int, 32) X(CapEJournal, Bool, 34) X(GetCapEJournal, Bool, 34) X(CapCutterPresent, Bool, 35) \
    X(DefaultTaxPassword, Int, 36) X(DefaultSysPassword, Int, 37) X(LongRnmDigitCount, Int, 38) \
    X(LongSerialDigitCount, Int, 39) X(CapTaxPasswordLock, Bool, 40) X(CapInnLeadingZeros, Bool, 41) \
    X(CapRnmLeadingZeros, Bool, 42) X(CapAltProtocol, Bool, 44) X(CapWrapNonFiscalString, Bool, 45) \
    X(CapWrapWithFontNonFiscapString, Bool, 46) X(CapWrapFiscalString, Bool, 47) \
    X(CapWrapWithFontFiscalString, Bool, 48) X(CapChiefCashier, Bool, 49) X(CapLastPrintResult, Bool, 50) \
    X(CapLoadBlockGraphics, Bool, 51) X(CapErrorDescription, Bool, 52) X(MaxCmdLength, Int, 53) \
    X(CapPrintFlagsGraphics, Bool, 54) X(MaxLineWidth, Int, 55) X(CapSKNO, Bool, 57) X(CapFN, Bool, 71) \
    X(FSTableNumber, Int, 72)

// The types of fiscal tags as TagType takes them.
enum TTagType { TagByte = 0, TagVLN = 3, TagUnixTime = 6, TagString = 7, TagSTLV = 8, TagFVLN = 11 };

// The bench's driver: the control with the routines many pages share. Each sets driver properties,
// calls one method and, unless it says otherwise, ends the handler through Check on a non-zero result.
class TDriver : public TTarvin
{
public:
    TDriver() = default;

    // Nothing for 0; any other result code ends the current handler with the silent abort
    // (the code and its text are in the main window's info panel).
    static void Check(int resultCode);

    // Device tables. The table numbers 18 and 19 name the model's own fiscal-storage tables; only
    // the Int and Str reads map them.
    int ReadTableInt(int table, int row, int field);
    QByteArray ReadTableStr(int table, int row, int field);
    // The default for any result but 0; never aborts.
    int ReadTableDef(int table, int row, int field, int defaultValue);
    void WriteTableInt(int table, int row, int field, int value);
    int CorrectTableNumber(int number);

    // Model parameters of the connected model.
    int ReadIntParam(int paramId);
    bool ReadBoolParam(int paramId);
#define DRIVER_PARAM_GETTER_Bool(name, id) bool name() { return ReadBoolParam(id); }
#define DRIVER_PARAM_GETTER_Int(name, id) int name() { return ReadIntParam(id); }
#define DRIVER_PARAM_GETTER(name, kind, id) DRIVER_PARAM_GETTER_##kind(name, id)
    DRIVER_MODEL_PARAMS(DRIVER_PARAM_GETTER)
#undef DRIVER_PARAM_GETTER
#undef DRIVER_PARAM_GETTER_Int
#undef DRIVER_PARAM_GETTER_Bool
    bool IsModelType2();

    // Fiscal tags: Add* add a member to the structured tag begun with BeginSTLVTag; Send* send a
    // single tag to the document, *Operation ones to the last item.
    void AddTagByte(int tag, quint8 value);
    void AddTagStr(int tag, const QString &text);
    void AddTagUnixTime(int tag, TDateTime value);
    void AddTagVLN(int tag, const QString &text);
    void SendTagByte(int tag, quint8 value);
    void SendTagByteOperation(int tag, quint8 value);
    void SendTagStr(int tag, const QString &text);
    void SendTagUnixTime(int tag, TDateTime value);
    void SendTagStrOperation(int tag, const QString &text);
    void SendTagUnixTimeOperation(int tag, TDateTime value);
    void BeginSTLVTag(int tag);
    void SendSTLVTag(int tag);
    void SendSTLVTagOperation(int tag);

    // An amount by the driver's decimal-point setting: two decimals, or whole units cut toward zero.
    QString AmountToStr(Currency value);

    // Characters of a line in the font; `Password` is the same afterwards, whatever happens.
    int GetPrintStringWidth(int font);
    // Font 0: the driver wraps the whole text. Otherwise each line (ended by CR LF, LF or CR) in pieces
    // of the font's width, each piece tried at most 5 times, 50 ms apart, while the register is busy.
    void PrintText(const QString &text, int font);

    // A raw command; the result code comes back unchecked (the caller decides).
    int SendCommand(const QByteArray &bytes);
    int SendCommand(const QByteArray &bytes, QByteArray &answer);

private:
    int ReadTable(int table, int row, int field);
    // ReadTable with tables 18 and 19 mapped to the model's own; ends the handler on a failure.
    void ReadMappedTable(int table, int row, int field);
    enum class TTagMethod { Add, Send, SendOperation };
    void SendTag(int tag, int type, TDispId valueProperty, const OleVariant &value, TTagMethod method);
};

// The process-wide driver object, created on first use. A failed creation raises its error with
// the prefix "Ошибка создания объекта драйвера: " and keeps nothing, so the next call tries again.
TDriver &Driver();
// True while the object exists; never creates it.
bool DriverExists();
// Frees the object; the next Driver() creates a new control.
void FreeDriver();
