// The UTF-8 prober's counting and confidence. A prober that has seen only short runs
// (entry names usually reach it that way) reports half its confidence, so that a few
// multi-byte characters are not enough to call the names UTF-8.

#include "nsUTF8Prober.h"

namespace {

const PRUint32 kCertainCharCount = 6;
const PRUint32 kShortRunLength = 1024;

} // namespace

void nsUTF8Prober::Reset(void)
{
    mCodingSM->Reset();
    mNumOfMBChar = 0;
    mState = eDetecting;
}

nsProbingState nsUTF8Prober::HandleData(const char *aBuf, PRUint32 aLen)
{
    mRunLength = aLen;
    for (PRUint32 i = 0; i < aLen; i++) {
        const PRUint32 codingState = mCodingSM->NextState(aBuf[i]);
        if (codingState == eItsMe) {
            mState = eFoundIt;
            break;
        }
        if (codingState == eStart && mCodingSM->GetCurrentCharLen() >= 2)
            mNumOfMBChar++;
    }

    if (mState == eDetecting && GetConfidence() > SHORTCUT_THRESHOLD)
        mState = eFoundIt;
    return mState;
}

float nsUTF8Prober::GetConfidence(void)
{
    if (mNumOfMBChar >= kCertainCharCount)
        return 0.99f;

    float unlike = 0.99f;
    for (PRUint32 i = 0; i < mNumOfMBChar; i++)
        unlike *= 0.5f;
    float confidence = 1.0f - unlike;
    if (mRunLength <= kShortRunLength)
        confidence = static_cast<float>(confidence * 0.5);
    return confidence;
}
