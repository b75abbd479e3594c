/*
 * Joins fixed sentences with the caller's values into the two paragraphs of the certification.
 * Nothing is trimmed, formatted or checked on the way, so dates must arrive as they are to be
 * read, and the blanks and brackets around a value come from the literals here.
 */
#include "worksheets/s/certification_text.h"

QString FalsificationWarning(const QString& sentenceGap) {
    // The quoted pieces are joined with nothing between them, so each needs its closing blank:
    // without it "IN " and "THIS" would read "INTHIS". The first sentence ends right at its
    // period, so an empty sentenceGap would give "LAW.FURTHERMORE".
    return QStringLiteral("MISREPRESENTATION OR FALSIFICATION OF ANY INFORMATION CONTAINED IN "
                          "THIS COST REPORT MAY BE PUNISHABLE BY CRIMINAL, CIVIL AND "
                          "ADMINISTRATIVE ACTION, FINE AND/OR IMPRISONMENT UNDER FEDERAL LAW.") +
           sentenceGap +
           QStringLiteral("FURTHERMORE, IF SERVICES IDENTIFIED IN THIS REPORT WERE PROVIDED OR "
                          "PROCURED THROUGH THE PAYMENT DIRECTLY OR INDIRECTLY OF A KICKBACK OR "
                          "WERE OTHERWISE ILLEGAL, CRIMINAL, CIVIL AND ADMINISTRATIVE ACTION, "
                          "FINES AND/OR IMPRISONMENT MAY RESULT.");
}

// All five parameters have the same type, so the compiler does not notice two that are swapped;
// callers must keep the order of name, number, start, end, gap.
QString CertificationParagraph(const QString& providerName, const QString& providerNumber,
                               const QString& periodStart, const QString& periodEnd,
                               const QString& sentenceGap) {
    // The number's brackets are part of the literals: an empty providerNumber still prints "()".
    return QStringLiteral("I HEREBY CERTIFY that I have read the above certification statement "
                          "and that I have examined the accompanying electronically filed or "
                          "manually submitted cost report and the Balance Sheet and Statement of "
                          "Revenue and Expenses prepared by ") +
           providerName + QStringLiteral(" (") + providerNumber +
           QStringLiteral(") for the cost report period beginning ") + periodStart +
           QStringLiteral(" and ending ") + periodEnd +
           QStringLiteral(", and that to the best of my knowledge and belief, this report and "
                          "statement are true, correct, complete and prepared from the books and "
                          "records of the provider in accordance with applicable instructions, "
                          "except as noted.") +
           sentenceGap +
           QStringLiteral("I further certify that I am familiar with the laws and regulations "
                          "regarding the provision of health care services, and that the "
                          "services identified in this cost report were provided in compliance "
                          "with such laws and regulations.");
}
