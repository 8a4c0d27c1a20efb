// What the pages use from the writing assistant.

export { analyzeText, needsAssistantSettings, requestAnalysis } from './analyze';
export {
  EMPTY_KEYS,
  hostKeyring,
  isProtected,
  protectKeys,
  readProviderKeys,
  revealKeys,
  type Keyring,
  type StoredKeys,
} from './keys';
export { AI_PROMPTS, type AiPromptKey } from './prompts';
export { parseAnalysisReply, stripCodeFences, type AnalysisReply } from './reply';
export { storedProvider } from './settings';
export {
  AI_PROVIDERS,
  isAiProvider,
  type AiProvider,
  type AiSettings,
  type AssistantReply,
  type ProviderKeys,
} from './types';
