/*
 * Stores the number, boxes and rotation exactly as given; nothing is checked or normalised here.
 */
#include "pdf/CGPDFPageMBS.h"

CGPDFPageMBS::CGPDFPageMBS(int number, CGRectMBS media, CGRectMBS crop, CGRectMBS bleed,
                           CGRectMBS trim, CGRectMBS art, int rotation)
    : m_number(number), m_media(media), m_crop(crop), m_bleed(bleed), m_trim(trim), m_art(art),
      m_rotation(rotation)
{
}
