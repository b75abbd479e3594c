#pragma once
// The certification of the cost report, as worksheet S Part II prints it and the electronic
// signature window shows it: one text for both. The print parts sentences by two blanks, the
// window by one, and each writes the period dates its own way; each passes its own.

#include <QString>

inline const QString kCertificationHeading =
    QStringLiteral("CERTIFICATION BY CHIEF FINANCIAL OFFICER OR ADMINISTRATOR OF PROVIDER(S)");

// The warning of penalties that stands above the certification.
QString FalsificationWarning(const QString& sentenceGap);

// "I HEREBY CERTIFY ...": the provider's name and number and the period's dates, as given.
QString CertificationParagraph(const QString& providerName, const QString& providerNumber,
                               const QString& periodStart, const QString& periodEnd,
                               const QString& sentenceGap);
