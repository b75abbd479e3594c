#pragma once
// The certification of the cost report and its electronic signature: the statement the
// signer agrees to, and the four signature columns of Master (ESFirstName, ESLastName,
// ESTitle, ESDate). A Null ESDate means the report is signed by hand; the build writes the
// signature into the ECR file only when ESDate holds a date.

#include <QString>

// The certification statement for the report identity, its paragraphs parted by two
// carriage returns; the period dates as the program writes dates (m/d/yyyy).
QString CertificationStatement(const QString& providerName, const QString& providerNumber,
                               double fyStart, double fyEnd);

struct SignerNames {
    QString first;
    QString last;
    QString title;
};

// The stored names, trimmed ("" for Null). DbError when Master cannot be read.
SignerNames ReadSignerNames();
// Accept is offered once each name, less its blanks, holds a character.
bool SignerNamesComplete(const SignerNames& names);
// Stores the names exactly as typed and ESDate = now by the program's clock. DbError when
// Master cannot be written.
void StoreElectronicSignature(const SignerNames& names);
// Sets the four signature columns to Null: the report is to be signed by hand. DbError
// when Master cannot be written.
void EraseElectronicSignature();
