#pragma once

#include "MorvexLib_TLB.h"

#include <functional>

struct TRegParams;

// The wizard's one driver control and the routines every page talks to the register through. A
// non-zero result of a guarded call raises "Ошибка <code>, <description>"; the routines never disconnect.

// Creates the control once, with the driver's exchange with the fiscal data operator suspended.
void CreateGlobalDriver();
void FreeGlobalDriver();
// The control; raises an error when it has not been created.
TTarvin &GlobalDriver();

void DriverCheck(int resultCode);

// ConnectionType of a link over TCP.
inline constexpr int TCPConnection = 6;
// The register answers 80 while it prints and 75 while it prepares. A report line to print is tried
// again this far apart; the registration's calls are tried again at once.
inline constexpr int BusyPauseMs = 50;
bool IsBusy(int code);
// Runs the step, then disconnects the control, also when the step fails: the register's port is free
// again for whatever comes next.
void DisconnectAfter(const std::function<void()> &step);
// The logical tables 18, 19 and 24 as the connected model numbers them; any other passes unchanged.
int DriverTableNumber(int table);

QString DriverReadTableStr(int table, int row, int field);
int DriverReadTableInt(int table, int row, int field);
// 93 (no such table or field) gives an empty text or 0 instead of an error.
QString DriverReadTableStrDef(int table, int row, int field);
int DriverReadTableIntDef(int table, int row, int field);
// The field's size as the model gives it (GetFieldStruct): for a text field, the most characters it keeps.
int DriverFieldSize(int table, int row, int field);
// `text` for a text field; one longer than the field keeps raises RaiseBadField(caption) before any
// write, where the register would refuse it only after the writes before it.
QString DriverFittingText(const QString &text, int table, int row, int field, const QString &caption);
void DriverWriteTableStr(int table, int row, int field, const QString &text);
// Writes the value as text into a text field, as a number otherwise.
void DriverWriteTableField(int table, int row, int field, int value);
void DriverWriteTableInt(int table, int field, int value);

// Model parameter 28: the registration settings live in tables 10, 13 and 16 (else 17, 18 and 24).
bool IsNewTableLayout();
bool ReadTableLayoutParam();
bool IsUModel19();
int ReadFFDVersion();
void WriteFFDVersion(int code);

void SendTagString(int tag, const QString &text);
void SendTagByte(int tag, int value);
// Each repeats its call while the register is busy, within a bound, then checks the last result.
void BeginRegReportRetry();
void BuildRegReportRetry();
void BuildReregReportRetry();
void SendTagRetry();

// Writes the parameters into the register's tables and makes the registration or re-registration report.
// A text longer than its field is refused before the first write, named as the pages or, in client-firm
// mode (`zeltMode`), as the client-firm pages and parameter file gave it.
void Fiscalize(const TRegParams &params, bool zeltMode);
