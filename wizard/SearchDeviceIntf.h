#pragma once

#include <QList>
#include <QString>
#include <memory>

// What a search of one serial port is given; Baudrate is the rate the register answered at.
struct TSearchParamsRec
{
    int PortNumber = 0;  // the COM number
    int Baudrate = 0;
    int Timeout = 0;     // milliseconds
};

// How a search stands: running (Text "Поиск: <rate>"), or finished with the register found or not.
struct TSearchState
{
    bool Finished = false;
    bool Succeded = false;
    // Not found because another program holds the port: worth telling the user, who can let it go.
    bool Denied = false;
    QString Text;
    int DeviceID = 0;    // the model code the register reported
    bool Added = false;  // the page has listed the result
};

// One search running in the background. It lives while a reference to it does; releasing the last
// one waits for the attempt under way.
class ISearchDevice
{
public:
    virtual ~ISearchDevice() = default;

    // Starts in the background, over again when a search has finished.
    virtual void Search() = 0;
    // Asks the search to stop after the attempt under way; never waits.
    virtual void Stop() = 0;
    virtual void Added() = 0;
    virtual QString GetName() const = 0;
    virtual QString GetSerial() const = 0;
    virtual TSearchState GetState() const = 0;
    virtual TSearchParamsRec GetParams() const = 0;
    virtual void SetParams(const TSearchParamsRec &params) = 0;
    virtual QList<int> GetBaudrates() const = 0;
};

using ISearchDevicePtr = std::shared_ptr<ISearchDevice>;
