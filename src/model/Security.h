// A security named by an investment statement: id, id type, name and ticker.
#pragma once

#include <QString>

class TSecurity {
 public:
  const QString& ID() const { return FID; }
  void SetID(const QString& value) { FID = value; }
  const QString& TypeID() const { return FTypeID; }
  void SetTypeID(const QString& value) { FTypeID = value; }
  const QString& Name() const { return FName; }
  void SetName(const QString& value) { FName = value; }
  const QString& Ticker() const { return FTicker; }
  void SetTicker(const QString& value) { FTicker = value; }

 private:
  QString FID;
  QString FTypeID;
  QString FName;
  QString FTicker;
};
